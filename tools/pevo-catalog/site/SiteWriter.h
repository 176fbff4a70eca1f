#pragma once
// A static site of a catalogue: every page, the style sheet and script, and
// the search index, written into one directory (docs/site.md).

#include <cstddef>
#include <filesystem>
#include <string>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/common/WorkProgress.h"
#include "tools/pevo-catalog/site/SiteChanges.h"

namespace pevo::catalog::site {

// What was written.
struct SiteReport {
  std::size_t files = 0;
  std::size_t bytes = 0;
  std::size_t largestBytes = 0;
  std::string largestFile;  // relative to the site's directory
};

// Writes the site of `catalog` (named `catalogName` on its start page) into
// `directory`, created when missing. Files the site writes are replaced;
// other files there are left alone. With `changes`, every page marks what
// is new or changed and the summary page lists it all. Throws
// Failure (Refused; SiteFiles.h) when a file cannot be written.
// `progress` is told as each kind of page is begun, the share of the pages
// written so far by then.
SiteReport WriteSite(const authoring::CatalogDef& catalog, const std::string& catalogName,
                     const std::filesystem::path& directory, const SiteChanges* changes,
                     const WorkProgress& progress = {});

}  // namespace pevo::catalog::site
