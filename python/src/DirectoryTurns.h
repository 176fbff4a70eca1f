#pragma once
// The library reads the catalogue of one directory setting for the whole
// process (PevoCategoryInfoFilePath::SetCatalogDirectory). Catalogs on
// different directories therefore take turns, first come first served:
// calls on the directory that is set run at once, on as many threads as
// ask, until a call on another directory comes; it waits until those have
// returned, then sets its own, and the calls that came after it wait their
// turn behind it. So no directory's calls keep another's out for good, and
// no call ever reads a catalogue other than its own.

#include <cstddef>
#include <optional>
#include <string>

namespace pevo::python {

// Holds the setting at `directory` (nullopt: no setting of the host's, so
// that PEVO_CATALOG_DIR or the default catalogue answers) from construction
// to destruction. Blocks while calls on another directory hold it; never
// call with the interpreter's lock held.
class DirectoryTurn {
public:
  explicit DirectoryTurn(const std::optional<std::wstring>& directory);
  ~DirectoryTurn();
  DirectoryTurn(const DirectoryTurn&) = delete;
  DirectoryTurn& operator=(const DirectoryTurn&) = delete;
};

// How many calls hold the setting now and how many wait for their turn: for
// the tests, which move on at the points these show.
struct TurnCounts {
  std::size_t holding;
  std::size_t waiting;
};
TurnCounts CurrentTurns();

}  // namespace pevo::python
