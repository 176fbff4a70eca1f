#include "tools/pevo-catalog/site/SiteFiles.h"

#include <system_error>
#include <utility>

#include "tools/pevo-catalog/common/AtomicFile.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::catalog::site {

SiteFiles::SiteFiles(std::filesystem::path directory) : m_directory(std::move(directory)) {
  std::error_code error;
  std::filesystem::create_directories(m_directory, error);
  if (!std::filesystem::is_directory(m_directory)) {
    throw Failure(FailureKind::Refused, "cannot create the directory " + PathText(m_directory) +
                                            (error ? ": " + error.message() : ": something else is there"));
  }
}

void SiteFiles::Write(const std::string& relative, std::string_view content) {
  const std::filesystem::path path = m_directory / PathFromUtf8(relative);
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) throw Failure(FailureKind::Refused, "cannot write " + PathText(path) + ": " + error.message());
  WriteFileAtomically(path, content);
  ++m_count;
  m_total += content.size();
  if (content.size() > m_largest) {
    m_largest = content.size();
    m_largestFile = relative;
  }
}

}  // namespace pevo::catalog::site
