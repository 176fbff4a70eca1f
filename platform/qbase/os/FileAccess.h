#pragma once
// Read access to one file: open for reading (sharing it with a publish that
// replaces it), its size and identity, positioned reads. One POSIX and one
// Windows branch in FileAccess.cpp.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/qbase/Status.h"

namespace qbase::os {

#if defined(_WIN32)
using NativeHandle = void*;
#else
using NativeHandle = int;
#endif

// A path as the system takes it: UTF-16 on Windows, bytes (UTF-8) elsewhere.
using NativePath = std::filesystem::path::string_type;

// The native path of a wide path. Elsewhere than Windows the bytes of a
// path that is not UTF-8 come back as they were
// (dral::StringUtil::PathBytesFromWide).
NativePath NativePathOf(const std::wstring& wide);
// A native path as messages show it: UTF-8.
std::string MessagePathOf(const NativePath& path);

// Which file a path or handle names; two are equal when they are one file.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the file now at the path; false when there is none.
bool IdentityOfPath(const NativePath& path, FileIdentity& identity);

class Directory;

// A file open for reading. Closing releases any lock taken on its handle.
class ReadOnlyFile {
public:
  ReadOnlyFile() = default;
  ~ReadOnlyFile();
  ReadOnlyFile(ReadOnlyFile&& other) noexcept;
  ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // Opens a regular file (closing any file open before) and reads its size
  // and identity. Every open of a store file goes through here. It never
  // waits on what is at the path: a FIFO, a device, a directory or a socket
  // is refused at once as Unreadable ("not a regular file but a FIFO").
  // NoSuchFile when nothing is at the path (a dangling link included),
  // Unreadable with the system's error otherwise; nothing is left open on
  // failure. The message does not name the path: callers prefix it.
  Status Open(const NativePath& path);
  // The same for the file named `name` in an open directory (Directory.h),
  // whatever the directory's own path names now.
  Status OpenIn(const Directory& directory, const NativePath& name);
  void Close();

  bool isOpen() const;
  std::uint64_t size() const { return m_size; }
  const FileIdentity& identity() const { return m_identity; }
  // When the file was last written, in seconds since 1970-01-01 UTC, as the
  // open read it (no system call of its own).
  std::int64_t modifiedAt() const { return m_modifiedAt; }
  NativeHandle handle() const { return m_handle; }

  // Reads exactly count bytes at offset; false on a short read or error.
  bool ReadAt(std::uint64_t offset, std::size_t count, std::uint8_t* out) const;

private:
#if !defined(_WIN32)
  // Opens path relative to the directory descriptor (AT_FDCWD: as given).
  Status OpenAt(NativeHandle directory, const NativePath& path);
#endif

  NativeHandle m_handle = kNoHandle();
  std::uint64_t m_size = 0;
  FileIdentity m_identity;
  std::int64_t m_modifiedAt = 0;

  static NativeHandle kNoHandle();
};

}  // namespace qbase::os
