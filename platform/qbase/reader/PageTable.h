#pragma once
// The page cache's lookup from page number to slot: open addressing with
// linear probing in one array that doubles as slots are added, so that a
// page read adds no heap block of its own (a node-based map made one per
// page, and a lookup reads a few dozen pages per file).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qbase::reader {

class PageTable {
public:
  static constexpr std::size_t kNone = ~std::size_t{0};

  // The slot of the page, or kNone.
  std::size_t Find(std::uint64_t page) const;
  bool Contains(std::uint64_t page) const { return Find(page) != kNone; }
  // Records that the page is in the slot; the page must not be in the table.
  void Insert(std::uint64_t page, std::size_t slot);
  // Forgets the page, if it is in the table.
  void Erase(std::uint64_t page);
  // Forgets every page, keeping the array for the next file.
  void Clear();

private:
  struct Entry {
    std::uint64_t page;
    std::size_t slot;  // kNone: the entry is free
  };
  std::size_t Home(std::uint64_t page) const;
  // Doubles the array (16 entries at first) and places every page again.
  void Grow();

  std::vector<Entry> m_entries;  // a power of two in size, at most half full
  std::size_t m_count = 0;
};

}  // namespace qbase::reader
