#pragma once
// A file read through a cache of whole pages, so that the few reads of one
// lookup (index nodes, a member entry, a record) cost a handful of
// positioned reads and repeated reads of hot pages cost none. Each
// connection has its own: nothing is shared between threads.
//
// Once told to check pages (CheckPages), it checks each page against its
// checksum when the page is first used, before any of its bytes leaves the
// cache, and refuses reads outside the checked region: a damaged page fails
// every read of it (Damaged, naming the file and the page).

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/qbase/format/ByteSource.h"
#include "platform/qbase/os/Directory.h"
#include "platform/qbase/os/FileAccess.h"
#include "platform/qbase/reader/PageTable.h"

namespace qbase::reader {

class PagedFile final : public format::ByteSource {
public:
  // slots: the number of pages the cache holds at most; fenceSlots of them
  // are kept for index fences.
  PagedFile(std::size_t slots, std::size_t fenceSlots);

  // Opens the file (closing the one before) and empties the cache; fails as
  // os::ReadOnlyFile::Open does.
  Status Open(const os::NativePath& path);
  // The same for the file named `name` in an open directory; messages name
  // it as `shownAs`.
  Status OpenIn(const os::Directory& directory, const os::NativePath& name, const os::NativePath& shownAs);
  void Close();

  bool Read(std::uint64_t offset, std::size_t count, std::uint8_t* out) override;
  bool ReadFence(std::uint64_t offset, std::size_t count, std::uint8_t* out) override;
  std::uint64_t size() const override { return m_file.size(); }
  void CheckPages(const format::PageRegion& region) override;

  const os::ReadOnlyFile& file() const { return m_file; }

private:
  struct Slot {
    std::uint64_t page;
    std::uint64_t lastUse;
    std::uint8_t* bytes;  // kPageSize bytes in one of the pool's blocks
    // False while the page has still to be checked against its checksum.
    bool checked;
  };
  // Pages kept by least recent use, found by page number. Slots are added
  // as pages are first read, up to capacity.
  struct Pool {
    std::vector<Slot> slots;
    // The slots' pages, allocated a block of up to kPagesPerBlock at a time
    // as slots are added: a lookup reads a few dozen pages, and one
    // allocation per page cost more than reading it. The last block has
    // pagesLeft pages not yet given to a slot, from nextPage on.
    std::vector<std::unique_ptr<std::uint8_t[]>> blocks;
    std::size_t pagesLeft = 0;
    std::uint8_t* nextPage = nullptr;
    PageTable slotOf;
    std::size_t capacity = 0;
    // The slots of the two pages used last: lookups alternate between an
    // index leaf and the records it leads to.
    std::array<std::size_t, 2> recent{};
  };

  static constexpr std::uint64_t kNoPage = ~std::uint64_t{0};
  static constexpr std::size_t kPagesPerBlock = 8;
  static constexpr std::size_t kFirstSlots = 16;
  static constexpr std::size_t kNoSlot = ~std::size_t{0};

  bool ReadThrough(Pool& pool, std::uint64_t offset, std::size_t count, std::uint8_t* out);
  // Reads the pages from first to last into m_span (the last one as far as
  // the file goes), keeping the reason when that fails.
  bool ReadSpan(std::uint64_t first, std::uint64_t last);
  // A read of several pages, straight from the file, each page checked.
  bool ReadPagesChecked(std::uint64_t offset, std::size_t count, std::uint8_t* out);
  // The cached bytes of a page, reading it on a miss and checking it when
  // pages are checked; null when that fails.
  const std::uint8_t* Page(Pool& pool, std::uint64_t page);
  // The slot of a page as read, unchecked, reading it on a miss; kNoSlot
  // when the read fails.
  std::size_t SlotOf(Pool& pool, std::uint64_t page);
  // The slot of the other pool that holds a page, or null.
  const Slot* CachedInOtherPool(const Pool& pool, std::uint64_t page) const;
  // Reads the pages from first to last that the pool does not hold, with
  // one read of the file, into slots, unchecked.
  bool FillMissingPages(Pool& pool, std::uint64_t first, std::uint64_t last);
  // Whether the bytes of a page (the file's, from the page's start) agree
  // with its checksum; a failure keeps the reason.
  bool PageIsSound(std::uint64_t page, const std::uint8_t* bytes);
  // The number of the file's bytes in a page.
  std::size_t BytesInPage(std::uint64_t page) const;
  // The slot for a page not cached: a new one while the pool has room, else
  // the one used least recently, dropped from the lookup.
  std::size_t FreeSlot(Pool& pool);

  os::ReadOnlyFile m_file;
  os::NativePath m_path;
  bool m_checking = false;
  format::PageRegion m_region;
  std::vector<std::uint8_t> m_span;  // a read of several pages
  Pool m_pages;
  Pool m_fences;
  std::uint64_t m_clock = 0;
};

}  // namespace qbase::reader
