/*
 * Opens dictionary and data files by reading the head first and then only the small sections it
 * points to. A dictionary file must be opened before its data files, because their fingerprint is
 * compared with its head and their class table is decoded against its dictionary. Each small
 * section is checked for size and checksum before its content is used. When an open fails, the
 * output structure may be partly filled, so callers must test the status before using it.
 */
#include "platform/qbase/format/FileHeads.h"

#include <algorithm>
#include <vector>

#include "platform/qbase/format/Checksum.h"
#include "platform/qbase/format/DictionaryCodec.h"

namespace qbase::format {
namespace {

// Reads a section no longer than limit and checks its checksum.
Status ReadSmallSection(ByteSource& source, const Section& section, std::uint64_t limit, const char* name,
                        std::vector<std::uint8_t>& bytes) {
  // The limit is tested before the resize, so a wrong length cannot cause a huge allocation.
  if (section.length > limit) return Status::Damaged(std::string(name) + " section is larger than any store writes");
  bytes.resize(static_cast<std::size_t>(section.length));
  if (!source.Read(section.offset, bytes.size(), bytes.data()))
    return Status::Unreadable(std::string("cannot read the ") + name + " section");
  if (Crc32c(bytes) != section.crc) return Status::Damaged(std::string(name) + " section checksum mismatch");
  return {};
}

// The four-iterator form of equal also compares lengths, so a prefix does not match. Only A to Z
// are folded, independent of the locale: "A.QPD" equals "a.qpd".
bool SameFileName(const std::string& a, const std::string& b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

Status CheckRole(ByteSource& source, const FileHead& head, const std::string& role) {
  std::vector<std::uint8_t> bytes;
  if (Status s = ReadSmallSection(source, head.section(SectionId::Role), kMaxRoleSize, "role", bytes); !s.ok())
    return s;
  const std::string written(bytes.begin(), bytes.end());
  // Reported separately, since an empty name would otherwise come out below as a wrong kind with a
  // blank in the message.
  if (written.empty()) return Status::Damaged("role section is empty");
  if (!SameFileName(written, role))
    return Status::WrongKind("is the data file " + written + " of its catalogue, not " + role);
  return {};
}

}  // namespace

Status ReadHead(ByteSource& source, FileKind kind, FileHead& head) {
  std::array<std::uint8_t, kMaxHeadSize> bytes{};
  // A file shorter than the largest head is read only as far as it goes; DecodeHead gets the real
  // count and decides whether that is enough.
  const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(source.size(), bytes.size()));
  if (!source.Read(0, count, bytes.data())) return Status::Unreadable("cannot read the file's header");
  return DecodeHead(Bytes(bytes.data(), count), source.size(), kind, head);
}

Status OpenDictionaryFile(ByteSource& source, DictionaryFile& file) {
  std::vector<std::uint8_t> section;
  if (Status s = ReadHead(source, FileKind::Dictionary, file.head); !s.ok()) return s;
  if (Status s =
          ReadSmallSection(source, file.head.section(SectionId::Dictionary), kMaxDictionarySize, "dictionary", section);
      !s.ok())
    return s;
  if (Status s = DecodeDictionary(section, file.dictionary); !s.ok()) return s;
  // The section's checksum has already matched; this further test ties those bytes to the
  // generation and fingerprint in the head.
  if (Fingerprint(section, file.head.generation) != file.head.fingerprint)
    return Status::Damaged("fingerprint does not match the dictionary");
  return {};
}

Status OpenDataFile(ByteSource& source, const DictionaryFile& dictionary, const std::string& role, DataFile& file) {
  if (Status s = ReadHead(source, FileKind::Data, file.head); !s.ok()) return s;
  // This comes before the class table is decoded, because a table made for another dictionary
  // could otherwise be reported as damaged.
  if (file.head.fingerprint != dictionary.head.fingerprint)
    return Status::OtherDictionary("built with another dictionary (fingerprint mismatch)");
  if (Status s = CheckRole(source, file.head, role); !s.ok()) return s;
  std::vector<std::uint8_t> section;
  if (Status s =
          ReadSmallSection(source, file.head.section(SectionId::Classes), kMaxClassTableSize, "class table", section);
      !s.ok())
    return s;
  if (Status s = DecodeClassTable(section, file.head, dictionary.dictionary, file.classes); !s.ok()) return s;
  // Page checking starts only now: the role and class table read above were verified by their own
  // section checksums.
  source.CheckPages(PageRegionOf(file.head.sections));
  return {};
}

}  // namespace qbase::format
