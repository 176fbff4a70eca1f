/*
 * Creates the output directory and writes files below it, counting as it goes. The constructor
 * must succeed before anything can be written; Write then resolves the relative path, writes the
 * content and updates the totals that the command later reports.
 */
#include "tools/pevo-catalog/site/SiteFiles.h"

#include <system_error>
#include <utility>

#include "tools/pevo-catalog/common/AtomicFile.h"
#include "tools/pevo-catalog/common/DirectoriesInside.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::catalog::site {

SiteFiles::SiteFiles(std::filesystem::path directory) : m_directory(std::move(directory)) {
  std::error_code error;
  std::filesystem::create_directories(m_directory, error);
  // Success is judged by what is there now, not by the error code, so a directory that already
  // existed is accepted. The code serves for the message when there is one.
  if (!std::filesystem::is_directory(m_directory)) {
    throw Failure(FailureKind::Refused, "cannot create the directory " + PathText(m_directory) +
                                            (error ? ": " + error.message() : ": something else is there"));
  }
}

void SiteFiles::Write(const std::string& relative, std::string_view content) {
  const std::filesystem::path file = PathFromUtf8(relative);
  WriteFileAtomically(DirectoriesInside(m_directory, file.parent_path()) / file.filename(), content);
  // Reached after a successful write, since a failed one throws: the totals leave out files that
  // were not written. Writing the same path twice counts twice.
  ++m_count;
  m_total += content.size();
  // Strictly greater, so among files of equal size the first one written keeps the title, and an
  // empty file does not take it.
  if (content.size() > m_largest) {
    m_largest = content.size();
    m_largestFile = relative;
  }
}

}  // namespace pevo::catalog::site
