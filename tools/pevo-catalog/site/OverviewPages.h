#pragma once
// The pages at the site's root: the start page (the disciplines with their
// counts, the tree's first levels), the units page and, when the site
// compares catalogues, the summary of what changed.

#include "tools/pevo-catalog/site/SiteContext.h"

namespace pevo::catalog::site {

// Writes the start page, named `catalogName` in its heading.
void WriteStartPage(const SiteContext& site, const std::string& catalogName);

// Writes the units page: each unit with the properties measured in it.
void WriteUnitsPage(const SiteContext& site);

// Writes the summary of changes (only when comparing).
void WriteChangesPage(const SiteContext& site);

}  // namespace pevo::catalog::site
