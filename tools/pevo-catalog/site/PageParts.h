#pragma once
// Pieces that several pages show the same way: a change mark, a category's
// line in a list, a property's unit, the flags of a property use.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/site/SiteChanges.h"
#include "tools/pevo-catalog/site/SiteModel.h"
#include "tools/pevo-catalog/site/SitePage.h"

namespace pevo::catalog::site {

// The mark of a new or changed item ("" for none, or no comparison), with
// the lines of its change as a tooltip.
std::string ChangeMarkHtml(const ItemChange* change);

// The lines of a change as a section of the item's page ("" for none).
std::string ChangeDetailsHtml(const ItemChange* change);

// `text` as HTML text, or "" when there is none.
std::string OptionalText(const std::optional<std::string>& text);

// `text` as HTML text in a <code> element, or "" when there is none.
std::string CodeHtml(const std::optional<std::string>& text);

// The link to category `index`'s page from a page of `frame`, showing its
// code path, with its name beside it.
std::string CategoryLineHtml(const SiteModel& model, std::size_t index, const PageFrame& frame);

// The link to `property`'s page from a page of `frame`, showing its title.
std::string PropertyLinkHtml(const SiteProperty& property, const PageFrame& frame);

// The flags of a property use as short words (instance or type, hidden,
// editable, not basic).
std::string UseFlagsHtml(const authoring::PropertyUseDef& use);

// A definition list of (term, HTML) rows, leaving out rows whose HTML is empty.
std::string FactsHtml(const std::vector<std::pair<std::string, std::string>>& rows);

// The frame of a page in one of the site's directories (not at the root),
// titled `title`; `hasChanges` when the site compares catalogues.
PageFrame NestedFrame(std::string title, bool hasChanges);

}  // namespace pevo::catalog::site
