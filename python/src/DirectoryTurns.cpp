#include "python/src/DirectoryTurns.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>

#include "interface/PevoCategoryInfoFilePath.h"

namespace pevo::python {
namespace {

struct Turns {
  std::mutex mutex;
  std::condition_variable free;
  // What the module last set; nothing before its first call, when the
  // setting is whatever the process holds.
  std::optional<std::optional<std::wstring>> current;
  std::size_t holders = 0;
};

Turns& TheTurns() {
  static Turns turns;
  return turns;
}

}  // namespace

DirectoryTurn::DirectoryTurn(const std::optional<std::wstring>& directory) {
  Turns& turns = TheTurns();
  std::unique_lock lock(turns.mutex);
  turns.free.wait(lock, [&] { return turns.holders == 0 || turns.current == directory; });
  if (turns.current != directory) {
    PevoCategoryInfoFilePath::SetCatalogDirectory(directory.value_or(std::wstring()));
    turns.current = directory;
  }
  ++turns.holders;
}

DirectoryTurn::~DirectoryTurn() {
  Turns& turns = TheTurns();
  std::lock_guard lock(turns.mutex);
  if (--turns.holders == 0) turns.free.notify_all();
}

}  // namespace pevo::python
