#pragma once
// Where a command finds its catalogue, and whether one is there: a directory
// holding the four files.

#include <filesystem>
#include <optional>
#include <string>

namespace pevo::catalog {

struct CatalogLocation {
  std::filesystem::path directory;
  std::string origin;  // what named it, for messages: "--catalog", "PEVO_CATALOG_DIR", ...
};

// The directory that the queries read, resolved by the library as for any
// host: `--catalog` (set as the host's setting), else PEVO_CATALOG_DIR, else
// the default directory.
CatalogLocation ResolveQueryCatalog(const std::optional<std::string>& catalogOption);

// A directory named on the command line of dump or verify.
CatalogLocation NamedCatalog(const std::string& directory);

// What keeps the location from holding a catalogue, as a message that says
// what to do, or nothing when the directory and all four files are there.
std::optional<std::string> MissingCatalogProblem(const CatalogLocation& location);

// What is damaged in the catalogue at the location, as a message that says
// what to do, or nothing when every file checks out whole.
std::optional<std::string> DamagedCatalogProblem(const CatalogLocation& location);

}  // namespace pevo::catalog
