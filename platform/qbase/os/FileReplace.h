#pragma once
// Durable writing and atomic replacement of files, for publishing a
// catalogue. One POSIX and one Windows branch in FileReplace.cpp.

#include <filesystem>
#include <string>

#include "platform/qbase/format/Bytes.h"

namespace qbase::os {

// Creates a new file (failing if one exists), writes the bytes and flushes
// them to the disk. False with a reason in error when that fails.
bool WriteDurableFile(const std::filesystem::path& path, format::Bytes bytes, std::string& error);

// Puts the file at from in the place of the file at to, in one step: a
// reader opening to sees the old file or the new one, never neither. The
// replacement is flushed before it returns.
bool MoveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);

// Flushes a directory's entries (the renames in it) to the disk. Windows
// flushes them with each replacement; there it does nothing.
bool SyncDirectory(const std::filesystem::path& directory, std::string& error);

}  // namespace qbase::os
