#pragma once
// A file's bytes mapped into memory, read only, so that a large file is read
// without copying it: its pages come from the system's file cache as they
// are touched. One POSIX and one Windows branch in MappedFile.cpp.
//
// A mapping sees the file as it is: a file cut short in place while mapped
// would fault on POSIX systems. The files mapped here are only ever
// replaced whole (a new file moved into the old one's place), which leaves
// a mapping of the old one as it was.

#include <memory>

#include "platform/qbase/format/Bytes.h"
#include "platform/qbase/os/FileAccess.h"

namespace pevo::catalog::search {

class MappedFile {
public:
  // Maps the whole of `file` (open; qbase::os::ReadOnlyFile opens regular
  // files only); nothing when it is empty or the system refuses. The
  // mapping outlives `file`.
  static std::unique_ptr<MappedFile> Map(const qbase::os::ReadOnlyFile& file);

  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  qbase::format::Bytes bytes() const { return {static_cast<const std::uint8_t*>(m_address), m_size}; }

private:
  MappedFile(const void* address, std::size_t size) : m_address(address), m_size(size) {}

  const void* m_address;
  std::size_t m_size;
};

}  // namespace pevo::catalog::search
