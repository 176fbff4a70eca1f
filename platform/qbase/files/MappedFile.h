#pragma once
// Whole files mapped into memory for the tools, opened as the store opens
// its own: files that are read often and whole (the search cache's index
// files) are read without copying them.

#include <filesystem>
#include <memory>

#include "platform/qbase/os/FileMapping.h"

namespace qbase {

using os::FileMapping;

// The file at `path` mapped whole, read only (os/FileMapping.h: map only
// files that are replaced whole, never cut short in place). Only a regular
// file is opened, never waited on (os::ReadOnlyFile). Nothing when it
// cannot be opened, is empty, or the system refuses the mapping.
std::unique_ptr<FileMapping> MapWholeFile(const std::filesystem::path& path);

}  // namespace qbase
