#pragma once
// A part of the category tree as a list that the keyboard can walk (the
// script makes it a tree widget: arrows move, Right and Left open and close,
// Enter follows). Nested lists hold up to kTreeBudget categories, taken level
// by level; a category whose sub-categories did not all fit ends with a link
// to its own page, where its tree goes on.

#include <cstddef>
#include <string>
#include <vector>

#include "tools/pevo-catalog/site/SiteContext.h"
#include "tools/pevo-catalog/site/SitePage.h"

namespace pevo::catalog::site {

inline constexpr std::size_t kTreeBudget = 1000;
// The start page's tree shows each discipline with this many categories.
inline constexpr std::size_t kStartTreeBudget = 60;

// The tree below `roots` (indexes of categories; at most kListPageSize of
// them are shown, the rest are on the owner's list pages), labelled
// `label`, for a page of `frame`.
std::string CategoryTreeHtml(const SiteContext& site, const std::vector<std::size_t>& roots, const std::string& label,
                             const PageFrame& frame);

// The disciplines, each with the first levels of its tree, for the start
// page.
std::string DisciplineTreeHtml(const SiteContext& site, const PageFrame& frame);

}  // namespace pevo::catalog::site
