#pragma once
// A directory opened once, so that every file a reader or a publish works
// on afterwards is in that one directory, whatever its path names
// meanwhile: a symlink switched to another catalogue, or the directory
// exchanged with another, leaves it where it was. One POSIX and one Windows
// branch in Directory.cpp.
//
// POSIX: a directory descriptor; the files in it are opened, looked at and
// replaced relative to it (openat and its kin).
// Windows: a directory handle opened without delete sharing, which keeps
// the directory from being renamed, moved or removed while it is held, and
// the directory's final path, read from that handle once (links resolved);
// the files in it are named under that path.

#include <string>

#include "platform/qbase/Status.h"
#include "platform/qbase/os/FileAccess.h"

namespace qbase::os {

// The message of Directory::Open when the path names something that is not
// a directory.
inline constexpr const char* kNotADirectory = "not a directory";

class Directory {
public:
  Directory() = default;
  ~Directory();
  Directory(Directory&& other) noexcept;
  Directory& operator=(Directory&& other) noexcept;
  Directory(const Directory&) = delete;
  Directory& operator=(const Directory&) = delete;

  // Opens the directory at `path` (following links), closing any open
  // before. NoSuchFile when nothing is there (a dangling link included),
  // Unreadable when it is not a directory (kNotADirectory) or cannot be
  // opened, with the system's error. The message does not name the path:
  // callers prefix it.
  Status Open(const NativePath& path);
  void Close();

  bool isOpen() const;
  // The directory's identity (POSIX: read when first asked for, which
  // spares readers that never ask a system call).
  const FileIdentity& identity() const;
  // POSIX: the descriptor that *at calls take. Windows: the held handle.
  NativeHandle handle() const { return m_handle; }
  // The path it was opened under, as given, for messages.
  const NativePath& openedAs() const { return m_openedAs; }
  // A path that names this directory for as long as it is open, whatever
  // its own path names meanwhile, for code that can only name files by
  // path (a library call made several times): on Linux the descriptor's
  // entry under /proc/self/fd; on Windows its final path, which the held
  // handle keeps naming it; elsewhere the path it was opened under.
  NativePath PinnedPath() const;
#if defined(_WIN32)
  // The path under which a file named `name` in this directory is opened:
  // its final path, a separator, the name.
  NativePath PathOf(const NativePath& name) const;
#endif

private:
  NativeHandle m_handle = NoHandle();
  mutable FileIdentity m_identity;
#if !defined(_WIN32)
  mutable bool m_identityRead = false;
#endif
  NativePath m_openedAs;
#if defined(_WIN32)
  NativePath m_finalPath;
#endif
  static NativeHandle NoHandle();
};

// Whether Directory::Open failed because the path names no directory:
// nothing there, or something that is not a directory. A file looked for
// under such a path is missing, as opening it by its path would say.
bool NamesNoDirectory(const Status& opened);

// The identity of the file named `name` in the directory now; false when
// there is none. Links in the directory are followed.
bool IdentityOfName(const Directory& directory, const NativePath& name, FileIdentity& identity);

}  // namespace qbase::os
