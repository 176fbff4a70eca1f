#pragma once
// The page checksums of a data file: a CRC-32C of each 4 KiB page of the
// sections that queries read after opening (Records, Members, Index), kept
// in the PageChecksums section, so that a reader checks each page as it
// reads it and never uses a byte it has not checked.

#include <cstdint>
#include <span>
#include <string>

#include "platform/qbase/format/Bytes.h"
#include "platform/qbase/format/FileLayout.h"

namespace qbase::format {

inline constexpr std::size_t kPageChecksumSize = 4;

// The bytes the page checksums cover: from the start of the first of the
// Records, Members and Index sections to the end of the last, gaps
// included. Page p of the file is bytes [p * kPageSize, (p + 1) * kPageSize);
// its checksum covers the part of it inside the region.
struct PageRegion {
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
  std::uint64_t firstPage = 0;
  std::uint64_t pageCount = 0;
  // File offset of the checksum of firstPage (the PageChecksums section).
  std::uint64_t checksumsOffset = 0;
  Section records, members, index;

  bool Covers(std::uint64_t offset, std::uint64_t count) const {
    return offset >= begin && offset <= end && count <= end - offset;
  }
  bool HoldsPage(std::uint64_t page) const { return page >= firstPage && page - firstPage < pageCount; }
  // File offset of the checksum of a page that the region holds.
  std::uint64_t ChecksumOffsetOf(std::uint64_t page) const {
    return checksumsOffset + (page - firstPage) * kPageChecksumSize;
  }
  // The covered bytes of a page the region holds, as file offsets.
  std::uint64_t PageBegin(std::uint64_t page) const;
  std::uint64_t PageEnd(std::uint64_t page) const;
  // "page 3 (bytes 12288 to 16383) of the records and members sections".
  std::string DescribePage(std::uint64_t page) const;
};

// The region of a data file with these sections; sections that are missing
// count as empty at offset 0.
PageRegion PageRegionOf(std::span<const Section> sections);

// The checksum of a page the region holds; pageBytes are the file's bytes
// from the page's start, at least up to PageEnd(page).
std::uint32_t PageChecksum(const PageRegion& region, std::uint64_t page, Bytes pageBytes);

// Computes the page checksums of a data file image and writes them into its
// PageChecksums section, as far as that section and the pages lie inside
// the image; checksums past the region's pages are left as they are.
void WritePageChecksums(std::span<std::uint8_t> image, std::span<const Section> sections);

}  // namespace qbase::format
