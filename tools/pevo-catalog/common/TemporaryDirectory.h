#pragma once
// A directory of the tool's own for the length of one piece of work (a
// source built so that a command that reads catalogue directories can read
// it), created empty under the system's temporary directory and removed,
// with all it holds, when the object goes.

#include <filesystem>

namespace pevo::catalog {

class TemporaryDirectory {
public:
  // Creates it. Throws Failure (Refused) with the system's reason when it
  // cannot be created.
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::filesystem::path& path() const { return m_path; }

private:
  std::filesystem::path m_path;
};

}  // namespace pevo::catalog
