#pragma once
// The files of a site being written: each written whole under the site's
// directory, by a path relative to it, with the count and the largest size
// kept for the command's report.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace pevo::catalog::site {

class SiteFiles {
public:
  // Files go under `directory`, which is created (with its parents) when
  // missing. Throws Failure (common/Failure.h, Refused) when it cannot be,
  // or is not a directory.
  explicit SiteFiles(std::filesystem::path directory);

  // Writes `content` as the file at `relative` ("categories/x.html"; made
  // by the site's own code from SiteFileNames.h stems, never from catalogue
  // text), replacing any file there (common/AtomicFile.h: never left half
  // written; a link at its name is itself replaced, never written through)
  // and creating its directories (common/DirectoriesInside.h: a link among
  // them is refused). Throws Failure (Refused) naming the file or the
  // directory and the system's reason.
  void Write(const std::string& relative, std::string_view content);

  std::size_t fileCount() const { return m_count; }
  std::size_t largestSize() const { return m_largest; }
  const std::string& largestFile() const { return m_largestFile; }
  std::size_t totalSize() const { return m_total; }

private:
  std::filesystem::path m_directory;
  std::size_t m_count = 0;
  std::size_t m_largest = 0;
  std::size_t m_total = 0;
  std::string m_largestFile;
};

}  // namespace pevo::catalog::site
