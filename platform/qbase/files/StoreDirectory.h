#pragma once
// A store directory opened once, for the whole-store operations that read
// it (ReadStore, VerifyStore, ReadStoreHeads): every file that they read
// through it comes from that one directory, whatever its path names
// meanwhile (a symlink switched to another catalogue, a directory exchanged
// with another). A command that reads a store twice (its heads, then its
// records) opens it once and reads both through it. A whole-store read
// holds the dictionary's shared lock (OpenLockedDictionary), so a publish
// waits for it instead of replacing the files under it.

#include <filesystem>

#include "platform/qbase/Status.h"
#include "platform/qbase/os/Directory.h"
#include "platform/qbase/os/FileAccess.h"

namespace qbase {

class StoreDirectory {
public:
  // Opens the directory at `path` (following links). When that fails, every
  // file read through it fails as its open did: missing (NoSuchFile) when
  // nothing is there or it is not a directory, else Unreadable.
  explicit StoreDirectory(const std::filesystem::path& path);

  // The path it was opened under, as given.
  const std::filesystem::path& path() const { return m_path; }
  // Ok when it is open; else why not.
  const Status& status() const { return m_status; }

  // A path that names the directory opened for as long as this object
  // lives, whatever its own path names meanwhile (os::Directory::PinnedPath),
  // for reads that can only be given a path; the path as given when it is
  // not open.
  std::filesystem::path PinnedPath() const;

  // Opens the file named `name` in the directory for reading
  // (os::ReadOnlyFile::OpenIn).
  Status OpenFile(const std::filesystem::path& name, os::ReadOnlyFile& file) const;

  // Opens the catalogue's dictionary, named `name`, and takes its shared
  // lock, the one a query holds: until `file` is closed no publish renames
  // a file of the catalogue into place (it waits for that lock). Once
  // locked, the name must still name the file opened, since a publish may
  // have replaced it between the open and the lock; else it is opened
  // again, a few times at most, then Busy.
  Status OpenLockedDictionary(const std::filesystem::path& name, os::ReadOnlyFile& file) const;

private:
  std::filesystem::path m_path;
  os::Directory m_directory;
  Status m_status;
};

}  // namespace qbase
