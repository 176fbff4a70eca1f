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
  m_path = path;
  return m_file.Open(path);
}

Status PagedFile::OpenIn(const os::Directory& directory, const os::NativePath& name, const os::NativePath& shownAs) {
  Close();
  m_path = shownAs;
  return m_file.OpenIn(directory, name);
}

void PagedFile::Close() {
  m_file.Close();
  m_checking = false;
  m_region = {};
  ForgetReadFailure();
  for (Pool* pool : {&m_pages, &m_fences}) {
    pool->slots.clear();
    pool->blocks.clear();
    pool->pagesLeft = 0;
    pool->slotOf.Clear();
    pool->recent = {};
  }
}

void PagedFile::CheckPages(const format::PageRegion& region) {
  m_checking = true;
  m_region = region;
  // Pages read before (the head, the class table) are checked again as
  // pages before their bytes are used.
  for (Pool* pool : {&m_pages, &m_fences})
    for (Slot& slot : pool->slots) slot.checked = false;
}

std::size_t PagedFile::BytesInPage(std::uint64_t page) const {
  return static_cast<std::size_t>(std::min<std::uint64_t>(kPageSize, size() - page * kPageSize));
}

std::size_t PagedFile::FreeSlot(Pool& pool) {
  if (pool.slots.size() < pool.capacity) {
    if (pool.pagesLeft == 0) {
      // Each block as large as the slots before it, two pages at least and
      // kPagesPerBlock at most: a point lookup reads a page or two, a tree
      // read hundreds.
      pool.pagesLeft =
          std::min({kPagesPerBlock, std::max<std::size_t>(pool.slots.size(), 2), pool.capacity - pool.slots.size()});
      if (pool.blocks.empty()) {
        pool.blocks.reserve(kPagesPerBlock);
        // The slots of a point lookup's pages, and a tree read's first
        // ones, without growing the vector page by page.
        pool.slots.reserve(std::min(pool.capacity, kFirstSlots));
      }
      pool.blocks.push_back(std::unique_ptr<std::uint8_t[]>(new std::uint8_t[pool.pagesLeft * kPageSize]));
      pool.nextPage = pool.blocks.back().get();
    }
    pool.slots.push_back({kNoPage, 0, pool.nextPage, true});
    pool.nextPage += kPageSize;
    --pool.pagesLeft;
    return pool.slots.size() - 1;
  }
  const auto oldest = std::min_element(pool.slots.begin(), pool.slots.end(),
                                       [](const Slot& a, const Slot& b) { return a.lastUse < b.lastUse; });
  pool.slotOf.Erase(oldest->page);
  return static_cast<std::size_t>(oldest - pool.slots.begin());
}

std::size_t PagedFile::SlotOf(Pool& pool, std::uint64_t page) {
  ++m_clock;
  // Reads come in runs on one page (a record, index entries in a row) or
  // alternate between two.
  const auto holds = [&](std::size_t slot) { return slot < pool.slots.size() && pool.slots[slot].page == page; };
  if (!holds(pool.recent[0])) {
    std::swap(pool.recent[0], pool.recent[1]);
    if (!holds(pool.recent[0])) {
      if (const std::size_t found = pool.slotOf.Find(page); found != PageTable::kNone) {
        pool.recent[0] = found;
      } else if (const Slot* other = CachedInOtherPool(pool, page)) {
        // The index fences and the pages around them are read through both
        // pools: a page one of them holds is copied, not read again.
        const std::size_t slot = FreeSlot(pool);
        Slot& filled = pool.slots[slot];
        std::memcpy(filled.bytes, other->bytes, BytesInPage(page));
        filled.page = page;
        filled.checked = other->checked;
        pool.slotOf.Insert(page, slot);
        pool.recent[0] = slot;
      } else {
        const std::size_t slot = FreeSlot(pool);
        Slot& filled = pool.slots[slot];
        if (!m_file.ReadAt(page * kPageSize, BytesInPage(page), filled.bytes)) {
          // Out of the lookup and oldest, so that it is taken first.
          filled.page = kNoPage;
          filled.lastUse = 0;
          ReadFailed(Status::Unreadable(os::MessagePathOf(m_path) + ": cannot read page " + std::to_string(page)));
          return kNoSlot;
        }
        filled.page = page;
        filled.checked = !m_checking;
        pool.slotOf.Insert(page, slot);
        pool.recent[0] = slot;
      }
    }
  }
  pool.slots[pool.recent[0]].lastUse = m_clock;
  return pool.recent[0];
}

const PagedFile::Slot* PagedFile::CachedInOtherPool(const Pool& pool, std::uint64_t page) const {
  const Pool& other = &pool == &m_pages ? m_fences : m_pages;
  const std::size_t found = other.slotOf.Find(page);
  return found != PageTable::kNone ? &other.slots[found] : nullptr;
}

bool PagedFile::FillMissingPages(Pool& pool, std::uint64_t first, std::uint64_t last) {
  const auto cached = [&](std::uint64_t page) { return pool.slotOf.Contains(page); };
  while (first <= last && cached(first)) ++first;
  while (last > first && cached(last)) --last;
  if (first > last) return true;
  if (!ReadSpan(first, last)) return false;
  for (std::uint64_t page = first; page <= last; ++page) {
    if (cached(page)) continue;
    const std::size_t slot = FreeSlot(pool);
    Slot& filled = pool.slots[slot];
    std::memcpy(filled.bytes, m_span.data() + (page - first) * kPageSize, BytesInPage(page));
    filled.page = page;
    filled.checked = !m_checking;
    // Used now, so that filling the next slots does not take this one.
    filled.lastUse = ++m_clock;
    pool.slotOf.Insert(page, slot);
  }
  return true;
}

bool PagedFile::PageIsSound(std::uint64_t page, const std::uint8_t* bytes) {
  const auto damaged = [&](const std::string& what) {
    return ReadFailed(
        Status::Damaged(os::MessagePathOf(m_path) + ": " + m_region.DescribePage(page) + " is damaged: " + what));
  };
  if (!m_region.HoldsPage(page)) return damaged("it lies outside the checked pages");
  // The checksum is read as it is: a damaged one can only fail a sound page.
  const std::uint64_t at = m_region.ChecksumOffsetOf(page);
  const std::size_t slot = SlotOf(m_pages, at / kPageSize);
  if (slot == kNoSlot) return false;
  const std::uint32_t expected = format::LoadU32(m_pages.slots[slot].bytes + at % kPageSize);
  if (format::PageChecksum(m_region, page, format::Bytes(bytes, BytesInPage(page))) != expected)
    return damaged("its checksum does not match");
  return true;
}

const std::uint8_t* PagedFile::Page(Pool& pool, std::uint64_t page) {
  const std::size_t slot = SlotOf(pool, page);
  if (slot == kNoSlot) return nullptr;
  if (!pool.slots[slot].checked) {
    // Checking may read the page of its checksum into the data pool, which
    // never takes the slot just used.
    if (!PageIsSound(page, pool.slots[slot].bytes)) return nullptr;
    pool.slots[slot].checked = true;
  }
  return pool.slots[slot].bytes;
}

bool PagedFile::Read(std::uint64_t offset, std::size_t count, std::uint8_t* out) {
  return ReadThrough(m_pages, offset, count, out);
}

bool PagedFile::ReadFence(std::uint64_t offset, std::size_t count, std::uint8_t* out) {
  return ReadThrough(m_fences.capacity > 0 ? m_fences : m_pages, offset, count, out);
}

bool PagedFile::ReadSpan(std::uint64_t first, std::uint64_t last) {
  const std::uint64_t start = first * kPageSize;
  m_span.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size(), (last + 1) * kPageSize) - start));
  if (m_file.ReadAt(start, m_span.size(), m_span.data())) return true;
  return ReadFailed(Status::Unreadable(os::MessagePathOf(m_path) + ": cannot read pages " + std::to_string(first) +
                                       " to " + std::to_string(last)));
}

bool PagedFile::ReadPagesChecked(std::uint64_t offset, std::size_t count, std::uint8_t* out) {
  const std::uint64_t first = offset / kPageSize;
  const std::uint64_t last = (offset + count - 1) / kPageSize;
  if (!ReadSpan(first, last)) return false;
  for (std::uint64_t page = first; page <= last; ++page)
    if (!PageIsSound(page, m_span.data() + (page - first) * kPageSize)) return false;
  std::memcpy(out, m_span.data() + (offset - first * kPageSize), count);
  return true;
}

bool PagedFile::ReadThrough(Pool& pool, std::uint64_t offset, std::size_t count, std::uint8_t* out) {
  if (!m_file.isOpen() || !InFile(offset, count)) return false;
  if (m_checking && !m_region.Covers(offset, count))
    return ReadFailed(Status::Damaged(os::MessagePathOf(m_path) + ": a read of bytes " + std::to_string(offset) +
                                      " to " + std::to_string(offset + count) + " leaves the checked sections"));
  const std::uint64_t first = offset / kPageSize;
  const std::uint64_t last = (offset + count - 1) / kPageSize;
  if (last > first) {
    // A read of more pages than the cache holds beside the page of their
    // checksums goes to the file at once; any other read of several pages
    // (a record that spans them) reads the ones not cached in one go.
    if (last - first + 2 > pool.capacity)
      return m_checking ? ReadPagesChecked(offset, count, out) : m_file.ReadAt(offset, count, out);
    if (!FillMissingPages(pool, first, last)) return false;
  }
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
