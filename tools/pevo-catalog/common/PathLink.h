#pragma once
// Whether a directory entry is a link to somewhere else: a symbolic link,
// or on Windows any reparse point (a symbolic link or a junction), which
// the standard library there does not always report as a link.

#include <filesystem>

namespace pevo::catalog {

// True when `path` itself (not what it leads to) is a link; false when it
// is anything else or nothing is there.
bool IsLink(const std::filesystem::path& path);

}  // namespace pevo::catalog
