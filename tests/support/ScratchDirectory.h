#pragma once
// A unique, empty directory for one test, removed with everything in it when
// the object goes. It lives in memory-backed storage where there is some
// (tests that rewrite files thousands of times would be slow on a disk), and
// its name keeps test processes that run side by side apart.

#include <filesystem>
#include <string>

namespace pevo::test {

class ScratchDirectory {
public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  // A path inside the directory.
  std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
  std::filesystem::path m_path;
};

}  // namespace pevo::test
