#include "platform/qbase/reader/OpenDictionaries.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

namespace qbase::reader {
namespace {

struct Entry {
  DictionaryKey key;
  const SharedDictionary* holder;
};

// One entry per open connection. Trivially destructible, as the thread's
// list of locks is, so that no thread-exit code of this library can outlive
// its unloading.
struct Listed {
  std::array<Entry, 32> entries;
  std::size_t count = 0;
  std::span<Entry> all() { return {entries.data(), count}; }
};
thread_local Listed t_listed;

}  // namespace

bool HoldsOpenDictionary(const os::FileIdentity& file) {
  return std::ranges::any_of(t_listed.all(), [&](const Entry& entry) { return entry.key.file == file; });
}

SharedDictionary FindOpenDictionary(const DictionaryKey& key) {
  const auto entry = std::ranges::find(t_listed.all(), key, &Entry::key);
  return entry != t_listed.all().end() ? *entry->holder : SharedDictionary();
}

void ListOpenDictionary(const DictionaryKey& key, const SharedDictionary& holder) {
  if (t_listed.count == t_listed.entries.size()) return;
  t_listed.entries[t_listed.count++] = Entry{key, &holder};
}

void UnlistOpenDictionary(const SharedDictionary& holder) {
  const std::span<Entry> all = t_listed.all();
  const auto entry = std::ranges::find(all, &holder, &Entry::holder);
  if (entry == all.end()) return;
  *entry = all.back();
  --t_listed.count;
}

}  // namespace qbase::reader
