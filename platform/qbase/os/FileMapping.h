#pragma once
// A regular file's bytes mapped into memory, read only, so that a large
// file is read without copying it: its pages come from the system's file
// cache as they are touched. One POSIX and one Windows branch in
// FileMapping.cpp.
//
// A mapping sees the file as it is: a file cut short in place while mapped
// would fault on POSIX systems. Map only files that are replaced whole (a
// new file moved into the old one's place), which leaves a mapping of the
// old one as it was.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/qbase/os/FileAccess.h"

namespace qbase::os {

class FileMapping {
public:
  // Maps the whole of `file` (open); nothing when it is empty or the
  // system refuses. The mapping outlives `file`.
  static std::unique_ptr<FileMapping> Map(const ReadOnlyFile& file);

  ~FileMapping();
  FileMapping(const FileMapping&) = delete;
  FileMapping& operator=(const FileMapping&) = delete;

  std::span<const std::uint8_t> bytes() const { return {static_cast<const std::uint8_t*>(m_address), m_size}; }

private:
  FileMapping(const void* address, std::size_t size) : m_address(address), m_size(size) {}

  const void* m_address;
  std::size_t m_size;
};

}  // namespace qbase::os
