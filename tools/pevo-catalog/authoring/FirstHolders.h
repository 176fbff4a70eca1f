#pragma once
// The first holder of each key of one kind, for telling a key given twice.
// Compact enough for a key per row of a table of millions: the keys are the
// catalogue's own texts, referred to and never copied; the entries are kept
// in blocks, which neither move nor double as they grow; and they are found
// through a KeyIndex of their numbers.

#include <deque>
#include <string>

#include "tools/pevo-catalog/authoring/KeyIndex.h"

namespace pevo::catalog::authoring {

template <class Holder>
class FirstHolders {
public:
  // The holder that claimed `key` first; none when `key` is new, which
  // `holder` then holds. `key` must outlive the table.
  const Holder* Claim(const std::string& key, const Holder& holder) {
    const auto keyOf = [this](std::size_t entry) -> const std::string& { return *entries_[entry].key; };
    if (const auto found = index_.Find(key, keyOf)) return &entries_[*found].holder;
    entries_.push_back(Entry{&key, holder});
    index_.Add(entries_.size() - 1, keyOf);
    return nullptr;
  }
  const Holder* Claim(const std::string&& key, const Holder& holder) = delete;

private:
  struct Entry {
    const std::string* key;
    Holder holder;
  };

  std::deque<Entry> entries_;
  KeyIndex index_;
};

}  // namespace pevo::catalog::authoring
