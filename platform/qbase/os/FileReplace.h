#pragma once
// Durable writing and atomic replacement of files, for publishing a
// catalogue. One POSIX and one Windows branch in FileReplace.cpp.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/qbase/Status.h"
#include "platform/qbase/format/Bytes.h"

namespace qbase::os {

// Creates a new file (failing if one exists), writes the bytes and flushes
// them to the disk. WriteFailed, naming the call and the system's error,
// when that fails.
Status WriteDurableFile(const std::filesystem::path& path, format::Bytes bytes);

// Puts the file at from in the place of the file at to, in one step: a
// reader opening to sees the old file or the new one, never neither. The
// replacement is flushed before it returns. WriteFailed as above.
Status MoveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to);

// Flushes a directory's entries (the renames in it) to the disk. Windows
// flushes them with each replacement; there it does nothing.
Status SyncDirectory(const std::filesystem::path& directory);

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
