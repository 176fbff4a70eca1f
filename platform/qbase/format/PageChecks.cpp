/*
 * Decides which pages of a data file carry a checksum, computes those checksums and stores them in
 * an image. PageRegionOf turns the section table into one byte range with its page numbers,
 * PageChecksum clips a page to that range, and WritePageChecksums walks the pages in file order.
 * The results land in a section of their own, so they must be written before that section's own
 * checksum is taken.
 */
#include "platform/qbase/format/PageChecks.h"

#include <algorithm>
#include <vector>

#include "platform/qbase/format/Checksum.h"

namespace qbase::format {

std::uint64_t PageRegion::PageBegin(std::uint64_t page) const { return std::max(begin, page * kPageSize); }

std::uint64_t PageRegion::PageEnd(std::uint64_t page) const { return std::min(end, (page + 1) * kPageSize); }

std::string PageRegion::DescribePage(std::uint64_t page) const {
  std::vector<const char*> names;
  // Both ranges are half-open, so a section that ends where the page begins is not named.
  for (const Section* s : {&records, &members, &index})
    if (s->length > 0 && s->offset < PageEnd(page) && PageBegin(page) < s->end()) names.push_back(SectionName(s->id));
  std::string text = "page " + std::to_string(page) + " (bytes " + std::to_string(PageBegin(page)) + " to " +
                     std::to_string(PageEnd(page) - 1) + ")";
  if (names.empty()) return text + " between the sections";
  text += " of the ";
  for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : " and ") + std::string(names[i]);
  return text + (names.size() == 1 ? " section" : " sections");
}

PageRegion PageRegionOf(std::span<const Section> sections) {
  PageRegion region;
  const auto find = [&](SectionId id) {
    const auto it = std::find_if(sections.begin(), sections.end(), [id](const Section& s) { return s.id == id; });
    return it != sections.end() ? *it : Section{id, 0, 0, 0};
  };
  region.records = find(SectionId::Records);
  region.members = find(SectionId::Members);
  region.index = find(SectionId::Index);
  region.checksumsOffset = find(SectionId::PageChecksums).offset;
  region.begin = std::min({region.records.offset, region.members.offset, region.index.offset});
  region.end = std::max({region.records.end(), region.members.end(), region.index.end()});
  if (region.end > region.begin) {
    region.firstPage = region.begin / kPageSize;
    // end - 1 is the last covered byte, so an end on a page boundary adds no page: begin 5000 and
    // end 12288 give firstPage 1 and pageCount 2.
    region.pageCount = (region.end - 1) / kPageSize + 1 - region.firstPage;
  }
  return region;
}

std::uint32_t PageChecksum(const PageRegion& region, std::uint64_t page, Bytes pageBytes) {
  // Offsets within the page: with begin at 5000, page 1 is summed from byte 904 on.
  const std::uint64_t from = region.PageBegin(page) - page * kPageSize;
  const std::uint64_t to = region.PageEnd(page) - page * kPageSize;
  return Crc32c(pageBytes.subspan(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
}

void WritePageChecksums(std::span<std::uint8_t> image, std::span<const Section> sections) {
  const PageRegion region = PageRegionOf(sections);
  const auto table =
      std::find_if(sections.begin(), sections.end(), [](const Section& s) { return s.id == SectionId::PageChecksums; });
  if (table == sections.end() || region.end > image.size()) return;
  // A section too short for the region takes whole checksums only: 10 bytes hold two.
  const std::uint64_t pages = std::min<std::uint64_t>(region.pageCount, table->length / kPageChecksumSize);
  for (std::uint64_t k = 0; k < pages; ++k) {
    const std::uint64_t page = region.firstPage + k;
    const Bytes bytes = Bytes(image).subspan(static_cast<std::size_t>(page * kPageSize));
    StoreU32(image.data() + table->offset + k * kPageChecksumSize, PageChecksum(region, page, bytes));
  }
}

}  // namespace qbase::format
