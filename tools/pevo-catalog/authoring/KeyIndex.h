#pragma once
// Items numbered from 0 found by a text key, for tables of a key per row of
// inputs of millions of rows: an open-addressing index of the items'
// numbers, four bytes a slot and at most three quarters full, where an
// ordered map of copied keys takes some eighty bytes an item. The keys stay
// with the items: `keyOf(item)` gives an item's key, and an item's key must
// not change while it is in the index.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace pevo::catalog::authoring {

class KeyIndex {
public:
  // The item whose key is `key`, if one was added.
  template <class KeyOf>
  std::optional<std::size_t> Find(std::string_view key, const KeyOf& keyOf) const {
    if (slots_.empty()) return std::nullopt;
    for (std::size_t slot = SlotOf(key);; slot = Next(slot)) {
      if (slots_[slot] == kEmpty) return std::nullopt;
      const std::size_t item = slots_[slot] - 1;
      if (std::string_view(keyOf(item)) == key) return item;
    }
  }

  // Adds `item`, whose key no item added has.
  template <class KeyOf>
  void Add(std::size_t item, const KeyOf& keyOf) {
    if (item >= kMaxItems) throw std::length_error("KeyIndex: too many items");
    if (4 * (count_ + 1) > 3 * slots_.size()) Grow(keyOf);
    Place(item, keyOf);
    ++count_;
  }

private:
  static constexpr std::uint32_t kEmpty = 0;  // a slot holds an item's number plus one
  static constexpr std::size_t kMaxItems = UINT32_MAX - 1;

  std::size_t SlotOf(std::string_view key) const { return std::hash<std::string_view>{}(key) & (slots_.size() - 1); }
  std::size_t Next(std::size_t slot) const { return (slot + 1) & (slots_.size() - 1); }

  template <class KeyOf>
  void Place(std::size_t item, const KeyOf& keyOf) {
    std::size_t slot = SlotOf(keyOf(item));
    while (slots_[slot] != kEmpty) slot = Next(slot);
    slots_[slot] = static_cast<std::uint32_t>(item + 1);
  }

  // Doubles the slots: emptier, probes would be shorter but the slots many
  // beside the items.
  template <class KeyOf>
  void Grow(const KeyOf& keyOf) {
    std::vector<std::uint32_t> old(slots_.empty() ? 16 : 2 * slots_.size(), kEmpty);
    old.swap(slots_);
    for (const std::uint32_t slot : old) {
      if (slot != kEmpty) Place(slot - 1, keyOf);
    }
  }

  std::size_t count_ = 0;
  std::vector<std::uint32_t> slots_;
};

}  // namespace pevo::catalog::authoring
