#include "platform/qbase/reader/PageTable.h"

#include <utility>

namespace qbase::reader {

std::size_t PageTable::Home(std::uint64_t page) const {
  // Fibonacci hashing: neighbouring pages spread over the array.
  return static_cast<std::size_t>((page * 0x9E3779B97F4A7C15ull) >> 32) & (m_entries.size() - 1);
}

std::size_t PageTable::Find(std::uint64_t page) const {
  if (m_count == 0) return kNone;
  for (std::size_t at = Home(page);; at = (at + 1) & (m_entries.size() - 1)) {
    const Entry& entry = m_entries[at];
    if (entry.slot == kNone) return kNone;
    if (entry.page == page) return entry.slot;
  }
}

void PageTable::Insert(std::uint64_t page, std::size_t slot) {
  if ((m_count + 1) * 2 > m_entries.size()) Grow();
  std::size_t at = Home(page);
  while (m_entries[at].slot != kNone) at = (at + 1) & (m_entries.size() - 1);
  m_entries[at] = {page, slot};
  ++m_count;
}

void PageTable::Erase(std::uint64_t page) {
  if (m_count == 0) return;
  const std::size_t mask = m_entries.size() - 1;
  std::size_t at = Home(page);
  for (;; at = (at + 1) & mask) {
    if (m_entries[at].slot == kNone) return;
    if (m_entries[at].page == page) break;
  }
  // Backward-shift deletion: the entries after the freed one that would not
  // be found past the gap move into it, so that no probe meets a hole.
  for (std::size_t next = (at + 1) & mask; m_entries[next].slot != kNone; next = (next + 1) & mask) {
    const std::size_t home = Home(m_entries[next].page);
    // The entry at next may move to at when its home does not lie in the
    // cyclic range (at, next].
    const bool homeBetween = at <= next ? (at < home && home <= next) : (at < home || home <= next);
    if (!homeBetween) {
      m_entries[at] = m_entries[next];
      at = next;
    }
  }
  m_entries[at].slot = kNone;
  --m_count;
}

void PageTable::Clear() {
  if (m_count == 0) return;
  for (Entry& entry : m_entries) entry.slot = kNone;
  m_count = 0;
}

void PageTable::Grow() {
  std::vector<Entry> old(m_entries.empty() ? 16 : m_entries.size() * 2, Entry{0, kNone});
  old.swap(m_entries);
  m_count = 0;
  for (const Entry& entry : old)
    if (entry.slot != kNone) Insert(entry.page, entry.slot);
}

}  // namespace qbase::reader
