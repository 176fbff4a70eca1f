#include "tools/pevo-catalog/site/SiteFiles.h"

#include <cerrno>
#include <fstream>
#include <system_error>
#include <utility>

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
  errno = 0;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (file) file.close();
  if (!file) {
    // The streams keep no reason; errno holds the system's where it set one.
    const int reason = errno;
    const std::string why = error ? error.message() : reason != 0 ? std::generic_category().message(reason) : "";
    throw Failure(FailureKind::Refused, "cannot write " + PathText(path) + (why.empty() ? "" : ": " + why));
  }
  ++m_count;
  m_total += content.size();
  if (content.size() > m_largest) {
    m_largest = content.size();
    m_largestFile = relative;
  }
}

}  // namespace pevo::catalog::site
