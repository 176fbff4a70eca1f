#include "platform/qbase/format/Index.h"

#include <algorithm>

#include "platform/qbase/format/Checksum.h"
#include "platform/qbase/format/FileLayout.h"

namespace qbase::format {
namespace {

constexpr std::uint64_t kKeySeed = 0x7162617365696478ull;  // "qbaseidx"

// Entries [first, first + count) of a level into out; level 0 is read as
// leaves, the others as fences.
bool ReadEntries(ByteSource& source, const IndexLevel& level, bool fence, std::uint64_t first, std::size_t count,
                 std::uint8_t* out) {
  const std::uint64_t at = level.offset + first * kIndexEntrySize;
  const std::size_t bytes = count * kIndexEntrySize;
  return first <= level.count && count <= level.count - first &&
         (fence ? source.ReadFence(at, bytes, out) : source.Read(at, bytes, out));
}

IndexKey EntryAt(const std::uint8_t* raw) { return IndexKey{LoadU64(raw), LoadU64(raw + 8)}; }

// Within entries [lo, hi) of a level, one node at most, the number of
// leading entries less than key, by binary search. The node is read at once
// (one page read, at most 4 KiB): its many small reads cost more.
bool CountLess(ByteSource& source, const IndexLevel& level, bool fence, std::uint64_t lo, std::uint64_t hi,
               IndexKey key, std::uint64_t& first) {
  std::array<std::uint8_t, kIndexFanout * kIndexEntrySize> node;
  if (hi < lo || hi - lo > kIndexFanout) return false;
  const auto count = static_cast<std::size_t>(hi - lo);
  if (!ReadEntries(source, level, fence, lo, count, node.data())) return false;
  std::size_t below = 0;
  std::size_t above = count;
  while (below < above) {
    const std::size_t mid = below + (above - below) / 2;
    if (EntryAt(node.data() + mid * kIndexEntrySize) < key)
      below = mid + 1;
    else
      above = mid;
  }
  first = lo + below;
  return true;
}

void AppendEntries(ByteWriter& out, const std::vector<IndexKey>& entries) {
  for (const IndexKey& e : entries) {
    out.U64(e.hash);
    out.U64(e.offset);
  }
}

}  // namespace

std::uint64_t KeyHash(Bytes valueBytes) { return Hash64(valueBytes, kKeySeed); }

std::uint8_t LevelCountFor(std::uint64_t entryCount) {
  std::uint8_t levels = 0;
  for (std::uint64_t count = entryCount; count > 0;
       count = count <= kIndexFanout ? 0 : (count + kIndexFanout - 1) / kIndexFanout)
    ++levels;
  return levels;
}

std::uint64_t LevelEntryCount(std::uint64_t entryCount, std::size_t level) {
  std::uint64_t count = entryCount;
  for (std::size_t k = 0; k < level; ++k) count = (count + kIndexFanout - 1) / kIndexFanout;
  return count;
}

bool ReadIndexEntry(ByteSource& source, const IndexDesc& index, std::uint64_t position, IndexKey& entry) {
  std::array<std::uint8_t, kIndexEntrySize> raw{};
  if (index.levelCount == 0 || !ReadEntries(source, index.levels[0], false, position, 1, raw.data())) return false;
  entry = EntryAt(raw.data());
  return true;
}

bool IndexLowerBound(ByteSource& source, const IndexDesc& index, IndexKey key, std::uint64_t& position) {
  if (index.levelCount == 0) {
    position = 0;
    return true;
  }
  // Descend from the top: in each node take the last entry less than the
  // key (or the node's first) and continue in the node it fences.
  std::uint64_t node = 0;
  for (std::size_t k = index.levelCount; k-- > 1;) {
    const IndexLevel& level = index.levels[k];
    const std::uint64_t lo = node * kIndexFanout;
    const std::uint64_t hi = std::min(level.count, lo + kIndexFanout);
    std::uint64_t less = 0;
    if (lo >= hi || !CountLess(source, level, true, lo, hi, key, less)) return false;
    node = less > lo ? less - 1 : lo;
  }
  const IndexLevel& leaf = index.levels[0];
  const std::uint64_t lo = std::min(leaf.count, node * kIndexFanout);
  const std::uint64_t hi = std::min(leaf.count, lo + kIndexFanout);
  return CountLess(source, leaf, false, lo, hi, key, position);
}

IndexDesc AppendIndex(ByteWriter& out, std::uint64_t fileOffsetOfOut, const std::vector<IndexKey>& sorted) {
  IndexDesc desc;
  desc.entryCount = sorted.size();
  desc.levelCount = LevelCountFor(sorted.size());
  std::vector<IndexKey> level = sorted;
  for (std::size_t k = 0; k < desc.levelCount; ++k) {
    const std::size_t bytes = level.size() * kIndexEntrySize;
    const std::size_t used = (fileOffsetOfOut + out.size()) % kPageSize;
    if (used != 0 && used + bytes > kPageSize)
      for (std::size_t pad = used; pad < kPageSize; ++pad) out.U8(0);
    desc.levels[k] = IndexLevel{fileOffsetOfOut + out.size(), level.size()};
    AppendEntries(out, level);
    std::vector<IndexKey> fences;
    for (std::size_t i = 0; i < level.size(); i += kIndexFanout) fences.push_back(level[i]);
    level = std::move(fences);
  }
  return desc;
}

}  // namespace qbase::format
