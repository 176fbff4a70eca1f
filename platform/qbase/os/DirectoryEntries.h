#pragma once
// The names of the files in a directory opened once (Directory.h), listed
// from that directory whatever its path names meanwhile, and those names as
// messages show them. One POSIX and one Windows branch in
// DirectoryEntries.cpp.

#include <string>
#include <vector>

#include "platform/qbase/os/Directory.h"

namespace qbase::os {

// The names of the regular files in the directory (links followed), in no
// particular order; empty when it cannot be listed.
std::vector<NativePath> RegularFileNames(const Directory& directory);

// The file named `name` in the directory as messages show it: the path the
// directory was opened under, a separator, the name, in UTF-8.
std::string MessagePathOf(const Directory& directory, const NativePath& name);

}  // namespace qbase::os
