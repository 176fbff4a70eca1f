#pragma once
// The page of each property (its facts, its values, and every category that
// uses it and how) and the list of all properties.

#include "tools/pevo-catalog/site/SiteContext.h"

namespace pevo::catalog::site {

// Writes every property's page, with their list pages.
void WritePropertyPages(const SiteContext& site);

// Writes the list of properties at the root, with its list pages.
void WritePropertyList(const SiteContext& site);

}  // namespace pevo::catalog::site
