#pragma once
// The first holder of each key of one kind, for telling a key given twice.
// Compact enough for a key per row of a table of millions: the keys are the
// catalogue's own texts, referred to and never copied; the entries are kept
// in blocks, which neither move nor double as they grow; and they are found
// through an open-addressing index of their numbers, four bytes a slot.

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pevo::catalog::authoring {

template <class Holder>
class FirstHolders {
public:
  // The holder that claimed `key` first; none when `key` is new, which
  // `holder` then holds. `key` must outlive the table.
  const Holder* Claim(const std::string& key, const Holder& holder) {
    if (4 * (entries_.size() + 1) > 3 * slots_.size()) Grow();
    std::size_t slot = SlotOf(key);
    for (; slots_[slot] != kEmpty; slot = (slot + 1) & (slots_.size() - 1)) {
      const Entry& entry = entries_[slots_[slot] - 1];
      if (*entry.key == key) return &entry.holder;
    }
    if (entries_.size() >= kMaxEntries) throw std::length_error("FirstHolders: too many keys");
    entries_.push_back(Entry{&key, holder});
    slots_[slot] = static_cast<std::uint32_t>(entries_.size());
    return nullptr;
  }
  const Holder* Claim(const std::string&& key, const Holder& holder) = delete;

private:
  struct Entry {
    const std::string* key;
    Holder holder;
  };
  static constexpr std::uint32_t kEmpty = 0;  // a slot holds an entry's number plus one
  static constexpr std::size_t kMaxEntries = UINT32_MAX - 1;

  std::size_t SlotOf(const std::string& key) const {
    return std::hash<std::string_view>{}(key) & (slots_.size() - 1);
  }

  // Doubles the index, which is kept at most three quarters full: emptier,
  // its probes would be shorter but its slots as many as the entries' bytes.
  void Grow() {
    std::vector<std::uint32_t> slots(slots_.empty() ? 16 : 2 * slots_.size(), kEmpty);
    slots_.swap(slots);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      std::size_t slot = SlotOf(*entries_[i].key);
      while (slots_[slot] != kEmpty) slot = (slot + 1) & (slots_.size() - 1);
      slots_[slot] = static_cast<std::uint32_t>(i + 1);
    }
  }

  std::deque<Entry> entries_;
  std::vector<std::uint32_t> slots_;
};

}  // namespace pevo::catalog::authoring
