#include "platform/qbase/reader/PagedFile.h"

#include <algorithm>
#include <cstring>

#include "platform/qbase/format/FileLayout.h"

namespace qbase::reader {

using format::kPageSize;

PagedFile::PagedFile(std::size_t slots, std::size_t fenceSlots) {
  m_pages.capacity = slots - fenceSlots;
  m_fences.capacity = fenceSlots;
}

Status PagedFile::Open(const os::NativePath& path) {
  Close();
  return m_file.Open(path);
}

void PagedFile::Close() {
  m_file.Close();
  for (Pool* pool : {&m_pages, &m_fences}) {
    pool->slots.clear();
    pool->slotOf.clear();
    pool->recent = {};
  }
}

std::size_t PagedFile::FreeSlot(Pool& pool) {
  if (pool.slots.size() < pool.capacity) {
    pool.slots.push_back({kNoPage, 0, std::unique_ptr<std::uint8_t[]>(new std::uint8_t[kPageSize])});
    return pool.slots.size() - 1;
  }
  const auto oldest = std::min_element(pool.slots.begin(), pool.slots.end(),
                                       [](const Slot& a, const Slot& b) { return a.lastUse < b.lastUse; });
  pool.slotOf.erase(oldest->page);
  return static_cast<std::size_t>(oldest - pool.slots.begin());
}

const std::uint8_t* PagedFile::Page(Pool& pool, std::uint64_t page) {
  ++m_clock;
  // Reads come in runs on one page (a record, index entries in a row) or
  // alternate between two.
  const auto holds = [&](std::size_t slot) { return slot < pool.slots.size() && pool.slots[slot].page == page; };
  if (!holds(pool.recent[0])) {
    std::swap(pool.recent[0], pool.recent[1]);
    if (!holds(pool.recent[0])) {
      const auto found = pool.slotOf.find(page);
      if (found != pool.slotOf.end()) {
        pool.recent[0] = found->second;
      } else {
        const std::size_t slot = FreeSlot(pool);
        const std::uint64_t start = page * kPageSize;
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(kPageSize, size() - start));
        if (!m_file.ReadAt(start, count, pool.slots[slot].bytes.get())) {
          // Out of the lookup and oldest, so that it is taken first.
          pool.slots[slot].page = kNoPage;
          pool.slots[slot].lastUse = 0;
          return nullptr;
        }
        pool.slots[slot].page = page;
        pool.slotOf.emplace(page, slot);
        pool.recent[0] = slot;
      }
    }
  }
  Slot& slot = pool.slots[pool.recent[0]];
  slot.lastUse = m_clock;
  return slot.bytes.get();
}

bool PagedFile::Read(std::uint64_t offset, std::size_t count, std::uint8_t* out) {
  return ReadThrough(m_pages, offset, count, out);
}

bool PagedFile::ReadFence(std::uint64_t offset, std::size_t count, std::uint8_t* out) {
  return ReadThrough(m_fences.capacity > 0 ? m_fences : m_pages, offset, count, out);
}

bool PagedFile::ReadThrough(Pool& pool, std::uint64_t offset, std::size_t count, std::uint8_t* out) {
  if (!m_file.isOpen() || !InFile(offset, count)) return false;
  // A read of several pages goes to the file at once and leaves the cache
  // to the small reads that repeat.
  if (count >= 2 * kPageSize) return m_file.ReadAt(offset, count, out);
  while (count > 0) {
    const std::uint8_t* page = Page(pool, offset / kPageSize);
    if (page == nullptr) return false;
    const std::size_t within = static_cast<std::size_t>(offset % kPageSize);
    const std::size_t take = std::min(count, kPageSize - within);
    std::memcpy(out, page + within, take);
    out += take;
    offset += take;
    count -= take;
  }
  return true;
}

}  // namespace qbase::reader
