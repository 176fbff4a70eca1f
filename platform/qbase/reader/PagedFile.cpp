#include "platform/qbase/reader/PagedFile.h"

#include <algorithm>
#include <cstring>

#include "platform/qbase/format/FileLayout.h"

namespace qbase::reader {

using format::kPageSize;

bool PagedFile::Open(const std::filesystem::path& path) {
  m_slotState.assign(m_slots, Slot{});
  return m_file.Open(path);
}

void PagedFile::Close() {
  m_file.Close();
  m_slotState.assign(m_slots, Slot{});
}

const std::uint8_t* PagedFile::Page(std::uint64_t page) {
  ++m_clock;
  std::size_t victim = 0;
  for (std::size_t i = 0; i < m_slotState.size(); ++i) {
    if (m_slotState[i].page == page) {
      m_slotState[i].lastUse = m_clock;
      return m_pages.data() + i * kPageSize;
    }
    if (m_slotState[i].lastUse < m_slotState[victim].lastUse) victim = i;
  }
  if (m_pages.empty()) m_pages.resize(m_slots * kPageSize);
  const std::uint64_t start = page * kPageSize;
  const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(kPageSize, size() - start));
  std::uint8_t* bytes = m_pages.data() + victim * kPageSize;
  m_slotState[victim] = Slot{kNoPage, 0};
  if (!m_file.ReadAt(start, count, bytes)) return nullptr;
  m_slotState[victim] = Slot{page, m_clock};
  return bytes;
}

bool PagedFile::Read(std::uint64_t offset, std::size_t count, std::uint8_t* out) {
  if (!m_file.isOpen() || !InFile(offset, count)) return false;
  // A read of several pages goes to the file at once and leaves the cache
  // to the small reads that repeat.
  if (count >= 2 * kPageSize) return m_file.ReadAt(offset, count, out);
  while (count > 0) {
    const std::uint8_t* page = Page(offset / kPageSize);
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
