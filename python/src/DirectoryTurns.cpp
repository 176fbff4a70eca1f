#include "python/src/DirectoryTurns.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "interface/PevoCategoryInfoFilePath.h"

namespace pevo::python {
namespace {

// Calls are served in the order of their tickets; the call whose ticket is
// served next enters when no call holds the setting or when the setting is
// its own directory, so calls on one directory that come one after another
// run together.
struct Turns {
  std::mutex mutex;
  std::condition_variable changed;
  // What the module last set; nothing before its first call, when the
  // setting is whatever the process holds.
  std::optional<std::optional<std::wstring>> current;
  std::size_t holders = 0;
  std::uint64_t nextTicket = 0;
  std::uint64_t serving = 0;
};

Turns& TheTurns() {
  static Turns turns;
  return turns;
}

}  // namespace

DirectoryTurn::DirectoryTurn(const std::optional<std::wstring>& directory) {
  Turns& turns = TheTurns();
  std::unique_lock lock(turns.mutex);
  const std::uint64_t ticket = turns.nextTicket++;
  turns.changed.wait(lock, [&] {
    return ticket == turns.serving && (turns.holders == 0 || turns.current == directory);
  });
  if (turns.current != directory) {
    PevoCategoryInfoFilePath::SetCatalogDirectory(directory.value_or(std::wstring()));
    turns.current = directory;
  }
  ++turns.holders;
  ++turns.serving;
  // The next ticket may be on this directory too.
  turns.changed.notify_all();
}

DirectoryTurn::~DirectoryTurn() {
  Turns& turns = TheTurns();
  std::lock_guard lock(turns.mutex);
  if (--turns.holders == 0) turns.changed.notify_all();
}

TurnCounts CurrentTurns() {
  Turns& turns = TheTurns();
  std::lock_guard lock(turns.mutex);
  return {turns.holders, static_cast<std::size_t>(turns.nextTicket - turns.serving)};
}

}  // namespace pevo::python
