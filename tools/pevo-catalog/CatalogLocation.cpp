/*
 * Turns what names a catalogue (an option, the environment or a directory argument) into a
 * CatalogLocation, and words the messages for a location that cannot be used. Queries go through
 * the library's own setting, so the directory in a message is the one the library resolves; a
 * directory given as an argument bypasses that setting and carries no origin.
 * MissingCatalogProblem looks only at what exists on disk, while UnreadableCatalogProblem words a
 * status that the library reported after trying to read.
 */
#include "tools/pevo-catalog/CatalogLocation.h"

#include <cstdlib>
#include <string_view>
#include <system_error>
#include <vector>

#include "interface/PevoCategoryInfoFilePath.h"
#include "platform/dral/StringUtil.h"
#include "schema/CatalogSchema.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::catalog {
namespace {

namespace fs = std::filesystem;

// A variable that is set but empty counts as not set, so the origin then names the default
// catalogue.
bool EnvironmentNamesCatalog() {
  const char* value = std::getenv("PEVO_CATALOG_DIR");
  return value != nullptr && *value != '\0';
}

// "DIR (from --catalog)"
std::string Described(const CatalogLocation& location) {
  return PathText(location.directory) + (location.origin.empty() ? "" : " (" + location.origin + ")");
}

std::string BuildHint(const CatalogLocation& location) {
  return "`pevo-catalog build SOURCE -o " + PathText(location.directory) + "`";
}

}  // namespace

CatalogLocation ResolveQueryCatalog(const std::optional<std::string>& catalogOption) {
  // Must come before CatalogDirectory() is read below, or the location would not reflect the
  // option while its origin claimed so.
  if (catalogOption) PevoCategoryInfoFilePath::SetCatalogDirectory(dral::StringUtil::WideFromPathBytes(*catalogOption));
  const std::string origin = catalogOption ? "from --catalog"
                             : EnvironmentNamesCatalog()
                                 ? "from PEVO_CATALOG_DIR"
                                 : "the default catalogue; set PEVO_CATALOG_DIR or use --catalog DIR";
  return CatalogLocation{PathFromWide(PevoCategoryInfoFilePath::CatalogDirectory()), origin};
}

CatalogLocation NamedCatalog(const std::string& directory) { return CatalogLocation{PathFromUtf8(directory), ""}; }

std::optional<std::string> MissingCatalogProblem(const CatalogLocation& location) {
  std::string problem;
  std::error_code error;
  // With the error_code overloads nothing is thrown: a path that cannot be examined gives false,
  // and so is told as not existing.
  if (!fs::exists(location.directory, error)) {
    problem = "the directory does not exist";
  } else if (fs::is_regular_file(location.directory, error)) {
    // A source document, most likely: say where one is taken.
    const std::string file = PathText(location.directory);
    return "no catalogue at " + Described(location) + ": it is a file, not a catalogue directory; check a source "
           "with `pevo-catalog lint " + file + "`, or build it with `pevo-catalog build " + file + " -o DIR`";
  } else if (!fs::is_directory(location.directory, error)) {
    problem = "it is not a directory";
  } else {
    std::vector<std::string> missing;
    for (const std::string_view name : schema::kCatalogFiles) {
      if (!fs::exists(location.directory / name, error)) missing.emplace_back(name);
    }
    if (missing.empty()) return std::nullopt;
    // Two absent files a and b give "a, b are missing"; a alone gives "a is missing".
    for (std::size_t i = 0; i < missing.size(); ++i) problem += (i == 0 ? "" : ", ") + missing[i];
    problem += missing.size() == 1 ? " is missing" : " are missing";
  }
  return "no catalogue at " + Described(location) + ": " + problem + "; build one with " + BuildHint(location);
}

void RequireCatalogThere(const CatalogLocation& location) {
  if (const auto problem = MissingCatalogProblem(location)) throw Failure(FailureKind::Missing, *problem);
}

std::string UnreadableCatalogProblem(const CatalogLocation& location, PevoStatusKind kind, const std::string& reason) {
  switch (kind) {
    case PevoStatusKind::Damaged:
      return "the catalogue at " + Described(location) + " is damaged: " + reason + "; rebuild it with " +
             BuildHint(location);
    case PevoStatusKind::Busy:
      return "the catalogue at " + Described(location) + " is being replaced: " + reason + "; try again";
    // Takes in Unreadable, where no remedy is offered because the cause may lie outside the
    // catalogue.
    default: return "cannot read the catalogue at " + Described(location) + ": " + reason;
  }
}

}  // namespace pevo::catalog
