#pragma once
// Where a command finds its catalogue, and whether one is there: a directory
// holding the four files.

#include <filesystem>
#include <optional>
#include <string>

#include "interface/PevoLastStatus.h"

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
// A file that is there but not a regular file is not missing: opening it
// tells what is wrong with it.
std::optional<std::string> MissingCatalogProblem(const CatalogLocation& location);

// Throws Failure (common/Failure.h) of kind Missing, in
// MissingCatalogProblem's words, when the location holds no catalogue.
void RequireCatalogThere(const CatalogLocation& location);

// Why the catalogue at the location could not be read, from the library's
// status of the failed query (Unreadable, Damaged or Busy), as a message
// that says what to do: rebuilding only for damage.
std::string UnreadableCatalogProblem(const CatalogLocation& location, PevoStatusKind kind, const std::string& reason);

}  // namespace pevo::catalog
