#pragma once
// The page of each discipline and each category: the breadcrumb of its code
// path, its facts, its sub-tree and, for a category, its property table.

#include "tools/pevo-catalog/site/SiteContext.h"

namespace pevo::catalog::site {

// Writes every discipline's page, with their list pages.
void WriteDisciplinePages(const SiteContext& site);

// Writes every category's page, with their list pages.
void WriteCategoryPages(const SiteContext& site);

}  // namespace pevo::catalog::site
