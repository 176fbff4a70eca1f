/*
 * Lets a command read a source document as if it were a catalogue directory, by building it first
 * and pointing the location at the result.
 */
#include "tools/pevo-catalog/ReadableCatalog.h"

#include <system_error>

#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/build/SourceBuild.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::catalog {

ReadableCatalog::ReadableCatalog(const CatalogLocation& named, std::istream& in, std::ostream& err)
    : m_location(named) {
  std::error_code error;
  // With an error code a missing path yields false instead of throwing, and the location stays as
  // named.
  if (!std::filesystem::is_regular_file(named.directory, error)) return;
  m_built = std::make_unique<TemporaryDirectory>();
  const std::filesystem::path directory = m_built->path() / "catalog";
  const SourceBuildResult result = BuildFromSource({PathText(named.directory), PathText(directory), {}}, in);
  for (const std::string& line : result.warningLines) WriteToolLine("warning: " + line, err);
  // Reached only when the build did not throw. An origin "X" becomes "built from cat.json, X".
  m_location.directory = directory;
  m_location.origin = "built from " + PathText(named.directory) +
                      (named.origin.empty() ? std::string() : ", " + named.origin);
}

}  // namespace pevo::catalog
