/*
 * Writes, seals and decodes the head of a store file: a fixed header followed by a section table.
 * A writer encodes the head with empty checksum fields, places it in the complete image and then
 * seals it, working from the innermost checksums outwards. Publishing can later replace the
 * fingerprint and generation without touching the sections. Decoding works on the first bytes of a
 * file plus its actual size, and accepts a head only when its checksum, its set of sections and
 * their positions all hold.
 */
#include "platform/qbase/format/FileLayout.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/qbase/format/Checksum.h"
#include "platform/qbase/format/PageChecks.h"

namespace qbase::format {
namespace {

// A file must hold exactly the sections listed for its kind, once each. DecodeHead accepts them in
// any table order.
constexpr std::array<SectionId, 1> kDictionarySections = {SectionId::Dictionary};
constexpr std::array<SectionId, 6> kDataSections = {SectionId::Role,    SectionId::Classes, SectionId::Records,
                                                    SectionId::Members, SectionId::Index,   SectionId::PageChecksums};

// The spans view arrays with static storage, so they stay valid after the return.
std::span<const SectionId> SectionsOf(FileKind kind) {
  if (kind == FileKind::Dictionary) return kDictionarySections;
  return kDataSections;
}

// Where the header holds the fingerprint and the generation.
constexpr std::size_t kFingerprintAt = 24;
// Both offsets follow from EncodeHead's field order: 8 bytes of magic, 2 of version, 2 of kind, 4
// of section count and 8 of file size make 24, and the 8-byte fingerprint brings it to 32. Moving
// a field means changing these too.
constexpr std::size_t kGenerationAt = 32;

const char* KindName(FileKind kind) { return kind == FileKind::Dictionary ? "dictionary (DDQ)" : "data (QPD)"; }

// CRC-32C of bytes with the checksum fields read as zero.
std::uint32_t CrcSkippingChecksums(Bytes bytes) {
  // A checksum cannot cover the field that stores it, so zeros stand in for those bytes. Crc32c
  // continues a running value, so the three pieces give the same result as one pass over a copy
  // with the fields cleared.
  static constexpr std::array<std::uint8_t, kChecksumFieldsSize> kZero{};
  std::uint32_t crc = Crc32c(bytes.first(kChecksumFieldsAt));
  crc = Crc32c(kZero, crc);
  return Crc32c(bytes.subspan(kChecksumFieldsAt + kChecksumFieldsSize), crc);
}

// Call this only for a version other than kFormatVersion; an equal one would be described as
// newer.
std::string VersionProblem(std::uint16_t version) {
  if (version < kFormatVersion)
    return "the file was written by an older version of the store (format version " + std::to_string(version) +
           "); rebuild the catalogue with this version";
  return "the file was written by a newer version of the store (format version " + std::to_string(version) +
         ", this version reads " + std::to_string(kFormatVersion) + ")";
}

// A data file's page checksums hold a checksum for each page of the
// region, 4-byte aligned and outside the pages they cover.
Status CheckPageChecksumsSection(const FileHead& head) {
  const PageRegion region = PageRegionOf(head.sections);
  const Section& table = head.section(SectionId::PageChecksums);
  // The table may be longer than the pages need, but not shorter. The overlap test treats both
  // ranges as half-open, so a table starting at 8192 may follow a region that ends at 8192.
  if (table.length < region.pageCount * kPageChecksumSize || table.length % kPageChecksumSize != 0 ||
      table.offset % kPageChecksumSize != 0 ||
      (table.length > 0 && table.offset < region.end && region.begin < table.end()))
    return Status::Damaged("page checksums section does not fit the " + std::to_string(region.pageCount) +
                           " pages it covers");
  return {};
}

// The number of entries of an image's section table; none when the image
// is too short for its head or lists more sections than any file has.
std::optional<std::size_t> TableEntriesIn(Bytes image) {
  // The size is tested before the count is loaded from offset 12, where it follows the magic,
  // version and kind. The count is then capped before it is used to compute the table's length.
  if (image.size() < kHeaderSize) return std::nullopt;
  const std::uint32_t count = LoadU32(image.data() + 12);
  if (count > kMaxSections || kHeaderSize + count * kSectionEntrySize > image.size()) return std::nullopt;
  return count;
}

// Entry i of a section table that the image holds.
Section TableEntry(Bytes image, std::size_t i) {
  // The caller keeps i below TableEntriesIn. An entry is 24 bytes: id and checksum of 4 each, then
  // offset and length of 8 each. The id is not checked here.
  const std::uint8_t* entry = image.data() + kHeaderSize + i * kSectionEntrySize;
  return Section{static_cast<SectionId>(LoadU32(entry)), LoadU32(entry + 4), LoadU64(entry + 8), LoadU64(entry + 16)};
}

// Subtracting avoids a sum that could wrap. With an image of 100 bytes, offset 90 and length 2^64
// - 50, offset plus length would wrap to 40 and pass; here the length is compared with 10 and
// fails.
bool LiesIn(Bytes image, const Section& s) { return s.offset <= image.size() && s.length <= image.size() - s.offset; }

}  // namespace

const char* SectionName(SectionId id) {
  switch (id) {
    case SectionId::Dictionary: return "dictionary";
    case SectionId::Classes: return "class table";
    case SectionId::Records: return "records";
    case SectionId::Members: return "members";
    case SectionId::Index: return "index";
    case SectionId::Role: return "role";
    case SectionId::PageChecksums: return "page checksums";
  }
  return "unknown";
}

// The id must be in the list, as the result of the search is used without a test. A head that
// DecodeHead accepted holds every section of its kind, so ask only for those.
const Section& FileHead::section(SectionId id) const {
  return *std::find_if(sections.begin(), sections.end(), [id](const Section& s) { return s.id == id; });
}

// The field order must match what DecodeHead reads and the fixed offsets used for patching. The
// checksums in head are ignored and written as zero.
std::vector<std::uint8_t> EncodeHead(const FileHead& head) {
  ByteWriter out;
  out.Append(kMagic);
  out.U16(kFormatVersion);
  out.U16(static_cast<std::uint16_t>(head.kind));
  out.U32(static_cast<std::uint32_t>(head.sections.size()));
  out.U64(head.fileSize);
  out.U64(head.fingerprint);
  out.U64(head.generation);
  out.U32(0);  // content checksum, sealed later
  out.U32(0);  // head checksum, sealed later
  out.PadTo(kHeaderSize);
  for (const Section& s : head.sections) {
    out.U32(static_cast<std::uint32_t>(s.id));
    out.U32(s.crc);
    out.U64(s.offset);
    out.U64(s.length);
  }
  return std::move(out.bytes());
}

std::uint32_t ContentCrc(Bytes file) { return CrcSkippingChecksums(file); }

// Entries that reach outside the image are left out, so a position in this list need not be a
// position in the table. An image without a readable table gives an empty list.
std::vector<Section> SectionsInImage(Bytes image) {
  std::vector<Section> sections;
  for (std::size_t i = 0; i < TableEntriesIn(image).value_or(0); ++i)
    if (const Section s = TableEntry(image, i); LiesIn(image, s)) sections.push_back(s);
  return sections;
}

void SealFile(std::span<std::uint8_t> file) {
  const std::optional<std::size_t> count = TableEntriesIn(file);
  if (!count) return;
  const std::size_t entries = *count;
  // The kind is at offset 10, after 8 bytes of magic and 2 of version. Page checksums are written
  // first because they are themselves the content of a section, whose checksum is computed next.
  if (LoadU16(file.data() + 10) == static_cast<std::uint16_t>(FileKind::Data))
    WritePageChecksums(file, SectionsInImage(file));
  // Each checksum goes into its table entry, 4 bytes in, after the id. This must precede the two
  // checksums below, which both cover the table.
  for (std::size_t i = 0; i < entries; ++i)
    if (const Section s = TableEntry(file, i); LiesIn(file, s))
      StoreU32(file.data() + kHeaderSize + i * kSectionEntrySize + 4,
               Crc32c(Bytes(file).subspan(static_cast<std::size_t>(s.offset), static_cast<std::size_t>(s.length))));
  // Both remaining checksums read both fields as zero, so neither depends on the other and their
  // order is free.
  StoreU32(file.data() + kChecksumFieldsAt, ContentCrc(file));
  StoreU32(file.data() + kChecksumFieldsAt + 4,
           CrcSkippingChecksums(Bytes(file).first(kHeaderSize + entries * kSectionEntrySize)));
}

// Expects a file already sealed, since page and section checksums are not computed here. Without a
// readable section table it changes nothing.
void StampPublish(std::span<std::uint8_t> file, std::uint64_t fingerprint, std::uint64_t generation) {
  const std::optional<std::size_t> entries = TableEntriesIn(file);
  if (!entries) return;
  StoreU64(file.data() + kFingerprintAt, fingerprint);
  StoreU64(file.data() + kGenerationAt, generation);
  // Only the header changed: the sections and their checksums stand.
  StoreU32(file.data() + kChecksumFieldsAt, ContentCrc(file));
  StoreU32(file.data() + kChecksumFieldsAt + 4,
           CrcSkippingChecksums(Bytes(file).first(kHeaderSize + *entries * kSectionEntrySize)));
}

// headBytes holds only the start of the file, while actualSize is the size of the whole. Fields
// are stored in head as they are read, so its content counts only when the status is ok.
Status DecodeHead(Bytes headBytes, std::uint64_t actualSize, FileKind expected, FileHead& head) {
  if (headBytes.size() < kHeaderSize || !std::equal(kMagic.begin(), kMagic.end(), headBytes.begin()))
    return Status::WrongKind("not a store file (no store magic)");
  SpanReader in(headBytes.subspan(kMagic.size()));
  std::uint16_t version = 0;
  std::uint16_t kind = 0;
  std::uint32_t sectionCount = 0;
  // These reads need no test, because the size check above guarantees a full header.
  in.U16(version);
  in.U16(kind);
  in.U32(sectionCount);
  in.U64(head.fileSize);
  in.U64(head.fingerprint);
  in.U64(head.generation);
  in.U32(head.contentCrc);
  in.U32(head.headCrc);
  // Version and kind are judged before the head checksum, so a file of another format version gets
  // a message that says so instead of a checksum mismatch.
  if (version != kFormatVersion) return Status::WrongKind(VersionProblem(version));
  if (kind != static_cast<std::uint16_t>(expected))
    return Status::WrongKind(std::string("not a ") + KindName(expected) + " file (kind " + std::to_string(kind) + ")");
  head.kind = expected;
  if (head.fileSize != actualSize)
    return Status::Damaged("file is " + std::to_string(actualSize) + " bytes, its header records " +
                           std::to_string(head.fileSize) + " (truncated or extended)");
  for (std::size_t i = kChecksumFieldsAt + kChecksumFieldsSize; i < kHeaderSize; ++i)
    if (headBytes[i] != 0) return Status::Damaged("reserved header bytes are not zero");
  const std::span<const SectionId> required = SectionsOf(expected);
  if (sectionCount != required.size())
    return Status::Damaged("section table lists " + std::to_string(sectionCount) + " sections, expected " +
                           std::to_string(required.size()));
  // The section count is now known to be 1 or 6, so the table takes 24 or 144 bytes.
  const std::size_t headSize = kHeaderSize + sectionCount * kSectionEntrySize;
  if (headBytes.size() < headSize) return Status::Damaged("section table runs past the end of the file");
  if (CrcSkippingChecksums(headBytes.first(headSize)) != head.headCrc)
    return Status::Damaged("header checksum mismatch");

  SpanReader table(headBytes.subspan(kHeaderSize, sectionCount * kSectionEntrySize));
  head.sections.assign(sectionCount, Section{});
  for (Section& s : head.sections) {
    std::uint32_t id = 0;
    table.U32(id);
    table.U32(s.crc);
    table.U64(s.offset);
    table.U64(s.length);
    s.id = static_cast<SectionId>(id);
    // The second count includes the entry itself, so 1 means no other entry has its id. As the
    // number of entries already equals the number required, passing this for all of them proves
    // that no section is missing.
    if (std::count(required.begin(), required.end(), s.id) != 1 ||
        std::count_if(head.sections.begin(), head.sections.end(), [&](const Section& o) { return o.id == s.id; }) != 1)
      return Status::Damaged("section table holds an unexpected or repeated section " + std::to_string(id));
    if (s.offset < headSize || s.offset > actualSize || s.length > actualSize - s.offset)
      return Status::Damaged("section " + std::to_string(id) + " lies outside the file");
  }
  // Runs once every entry is in range, so the end positions cannot wrap. Ranges are half-open: 100
  // to 200 and 200 to 300 do not overlap. An empty section strictly inside another one does count
  // as an overlap, but one at its edge does not.
  for (const Section& a : head.sections)
    for (const Section& b : head.sections)
      if (&a != &b && a.offset < b.end() && b.offset < a.end())
        return Status::Damaged("sections " + std::to_string(static_cast<std::uint32_t>(a.id)) + " and " +
                               std::to_string(static_cast<std::uint32_t>(b.id)) + " overlap");
  if (expected == FileKind::Data) return CheckPageChecksumsSection(head);
  return {};
}

}  // namespace qbase::format
