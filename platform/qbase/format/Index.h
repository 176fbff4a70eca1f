#pragma once
// The indexes of a data file. An index is a sorted array of entries (key
// hash, record offset), level 0, with fence levels above it: entry i of
// level k is entry i * kIndexFanout of level k - 1, and the top level holds
// at most kIndexFanout entries. A search reads one node of kIndexFanout
// entries per level, so it costs O(log n) reads and never scans.

#include <array>
#include <compare>
#include <cstdint>
#include <vector>

#include "platform/qbase/format/ByteSource.h"

namespace qbase::format {

inline constexpr std::size_t kIndexEntrySize = 16;
inline constexpr std::uint64_t kIndexFanout = 256;
inline constexpr std::size_t kMaxIndexLevels = 8;

// One entry: entries sort by hash, then by record offset, which is record
// order, so the records of one key come in record order.
struct IndexKey {
  std::uint64_t hash = 0;
  std::uint64_t offset = 0;
  auto operator<=>(const IndexKey&) const = default;
};

struct IndexLevel {
  std::uint64_t offset = 0;  // file offset of the level's first entry
  std::uint64_t count = 0;
};

struct IndexDesc {
  std::uint64_t entryCount = 0;
  std::uint8_t levelCount = 0;
  std::array<IndexLevel, kMaxIndexLevels> levels{};
};

// The key by which the indexes find a value: the hash of its stored bytes
// (UTF-16LE units of a text or an object id; the two bytes of a short).
std::uint64_t KeyHash(Bytes valueBytes);

// The number of levels an index of that many entries has (0 for none).
std::uint8_t LevelCountFor(std::uint64_t entryCount);
// The number of entries of level k of an index of entryCount entries.
std::uint64_t LevelEntryCount(std::uint64_t entryCount, std::size_t level);

// Entry position of level 0.
bool ReadIndexEntry(ByteSource& source, const IndexDesc& index, std::uint64_t position, IndexKey& entry);

// The position of the first level-0 entry not less than key (entryCount
// when there is none). False when a read fails. On a damaged index the
// position is some position in range.
bool IndexLowerBound(ByteSource& source, const IndexDesc& index, IndexKey key, std::uint64_t& position);

// Appends the levels of an index of sorted entries to out, which starts at
// file offset fileOffsetOfOut; returns their descriptor. A level
// starts on a page boundary unless it fits in the rest of the current page,
// so that a node never needs two page reads.
IndexDesc AppendIndex(ByteWriter& out, std::uint64_t fileOffsetOfOut, const std::vector<IndexKey>& sorted);

}  // namespace qbase::format
