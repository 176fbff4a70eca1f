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

bool PagedFile::Open(const os::NativePath& path) {
  Close();
  return m_file.Open(path);
}

void PagedFile::Close() {
  m_file.Close();
  for (Pool* pool : {&m_pages, &m_fences}) std::fill(pool->pages.begin(), pool->pages.end(), kNoPage);
}

const std::uint8_t* PagedFile::Page(Pool& pool, std::uint64_t page) {
  ++m_clock;
  if (pool.pages.empty()) {
    pool.pages.assign(pool.capacity, kNoPage);
    pool.lastUse.assign(pool.capacity, 0);
    pool.bytes.resize(pool.capacity);
  }
  // Reads come in runs on one page (a record, index entries in a row) or
  // alternate between two.
  std::size_t slot = pool.recent[0];
  if (pool.pages[slot] != page) {
    std::swap(pool.recent[0], pool.recent[1]);
    slot = pool.recent[0];
  }
  if (pool.pages[slot] != page) {
    slot = static_cast<std::size_t>(std::find(pool.pages.begin(), pool.pages.end(), page) - pool.pages.begin());
    if (slot == pool.pages.size()) {
      slot = static_cast<std::size_t>(std::min_element(pool.lastUse.begin(), pool.lastUse.end()) - pool.lastUse.begin());
      if (!pool.bytes[slot]) pool.bytes[slot].reset(new std::uint8_t[kPageSize]);
      const std::uint64_t start = page * kPageSize;
      const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(kPageSize, size() - start));
      pool.pages[slot] = kNoPage;
      if (!m_file.ReadAt(start, count, pool.bytes[slot].get())) return nullptr;
      pool.pages[slot] = page;
    }
    pool.recent[0] = slot;
  }
  pool.lastUse[slot] = m_clock;
  return pool.bytes[slot].get();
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
