#pragma once
// Where the interface module's own library file lives, so that an installed
// library can find the catalogue installed beside it.

#include <filesystem>

namespace pevo::detail {

// The directory that holds this module's library file; empty if unknown.
std::filesystem::path ModuleDirectory();

}  // namespace pevo::detail
