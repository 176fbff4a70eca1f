#pragma once
// The I/O floor: what opening a set of catalogue files costs at the least,
// with raw system calls: open, shared lock (of the files a connection locks:
// its dictionary), one read of the file's first page, then close, for each
// file that an operation's connections open.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace pevo::bench {

class IoFloor {
public:
  // The most files that one operation opens: three connections of two files.
  static constexpr std::size_t kMaxFiles = 6;

  struct FileUse {
    std::filesystem::path path;
    bool locked;
  };

  // The files in the order the operation opens them; their sizes are taken
  // now. Throws std::system_error for a file that cannot be read.
  explicit IoFloor(const std::vector<FileUse>& files);

  // Opens, locks and reads a page of every file, then closes them in reverse
  // order. Throws std::system_error when a call fails.
  void Run() const;

private:
  struct File {
    std::string path;
    std::size_t firstPage;  // the bytes of its first page
    bool locked;
  };
  std::vector<File> m_files;
};

}  // namespace pevo::bench
