#pragma once
// Durable writing and atomic replacement of files, for publishing a
// catalogue, and the names a publish gives files. Every call works on files
// named in one directory opened once (Directory.h), so that a publish stays
// in the directory it opened while the directory's path is switched to
// another. One POSIX and one Windows branch in FileReplace.cpp. Every call
// that changes the directory consults the test seam (FaultSeam.h).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/qbase/Status.h"
#include "platform/qbase/format/Bytes.h"
#include "platform/qbase/os/Directory.h"
#include "platform/qbase/os/FileAccess.h"

namespace qbase::os {

// A file that this process has written and keeps open, holding its lock
// exclusively, so that another process can tell that its writer is alive:
// a file whose lock it can take has no writer left. Closing (or
// destruction) releases both.
class HeldFile {
public:
  HeldFile() = default;
  ~HeldFile() { Close(); }
  HeldFile(HeldFile&& other) noexcept;
  HeldFile& operator=(HeldFile&& other) noexcept;
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  void Close();

private:
  friend Status WriteDurableFile(const Directory&, const NativePath&, format::Bytes, HeldFile&);
  friend Status CreateLocked(const Directory&, const NativePath&, HeldFile&);
  // Creates the file new, for writing, shared with readers and removal.
  Status CreateNew(const Directory& directory, const NativePath& name);
  // Whether the name in the directory names the file held.
  bool IsNamed(const Directory& directory, const NativePath& name) const;
  NativeHandle m_handle = NoHandle();
  static NativeHandle NoHandle();
};

// Creates the file `name` new in the directory (failing if one exists),
// locks it exclusively, writes the bytes and flushes them to the disk; held
// keeps the file open and locked. A file that another process locked and
// removed before it was locked here is created again. WriteFailed, naming
// the call and the system's error, when that fails; then the file may be
// left behind, unlocked once held is closed. The messages name no path:
// callers prefix it.
Status WriteDurableFile(const Directory& directory, const NativePath& name, format::Bytes bytes, HeldFile& held);

// Puts the file named from in the place of the file named to, in one step:
// a reader opening to sees the old file or the new one, never neither. The
// replacement is flushed before it returns (Windows; POSIX flushes with
// SyncDirectory). WriteFailed as above.
Status MoveIntoPlace(const Directory& directory, const NativePath& from, const NativePath& to);

// Makes the file named existing reachable under name, which must be free:
// a second name (a hard link), or where the file system has no hard links
// a copy, written and flushed as by WriteDurableFile. WriteFailed as above.
Status LinkOrCopyFile(const Directory& directory, const NativePath& existing, const NativePath& name);

// Removes the name. NoSuchFile when there is none, WriteFailed as above
// otherwise. On Windows a file that readers hold open goes when the last of
// them closes it.
Status RemoveFile(const Directory& directory, const NativePath& name);

// Flushes the directory's entries (the renames in it) to the disk: fsync of
// the held descriptor. Windows flushes them with each replacement; there it
// only consults the seam.
Status SyncDirectory(const Directory& directory);

// A generation (the value that tells one publish's files from another's) as
// a publish writes it into file names: 16 lower-case hex digits.
inline constexpr std::size_t kGenerationDigits = 16;
std::string GenerationText(std::uint64_t generation);

// The generation name of a data file: its path followed by a dot and the
// generation of the catalogue it belongs to. While a publish replaces a
// catalogue, each data file of the old one stays reachable under it.
NativePath GenerationName(const NativePath& path, std::uint64_t generation);

// Where Windows refuses to replace a file that readers hold open, the old
// file first moves aside, to the name AsideName(target, name of the new
// file), and is deleted once the new one is in place.
inline constexpr std::wstring_view kAsideNameEnd = L".old";
inline std::wstring AsideName(const std::wstring& target, const std::wstring& newFileName) {
  return target + L"." + newFileName + std::wstring(kAsideNameEnd);
}
// The search pattern that matches every aside name of a target.
inline std::wstring AsideNamePattern(const std::wstring& target) { return AsideName(target, L"*"); }

}  // namespace qbase::os
