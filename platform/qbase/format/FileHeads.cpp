#include "platform/qbase/format/FileHeads.h"

#include <algorithm>
#include <vector>

#include "platform/qbase/format/Checksum.h"
#include "platform/qbase/format/DictionaryCodec.h"

namespace qbase::format {
namespace {

Status ReadHead(ByteSource& source, FileKind kind, FileHead& head) {
  std::array<std::uint8_t, kMaxHeadSize> bytes{};
  const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(source.size(), bytes.size()));
  if (!source.Read(0, count, bytes.data())) return Status::Unreadable("cannot read the file's header");
  return DecodeHead(Bytes(bytes.data(), count), source.size(), kind, head);
}

// Reads a section no longer than limit and checks its checksum.
Status ReadSmallSection(ByteSource& source, const Section& section, std::uint64_t limit, const char* name,
                        std::vector<std::uint8_t>& bytes) {
  if (section.length > limit) return Status::Damaged(std::string(name) + " section is larger than any store writes");
  bytes.resize(static_cast<std::size_t>(section.length));
  if (!source.Read(section.offset, bytes.size(), bytes.data()))
    return Status::Unreadable(std::string("cannot read the ") + name + " section");
  if (Crc32c(bytes) != section.crc) return Status::Damaged(std::string(name) + " section checksum mismatch");
  return {};
}

}  // namespace

Status OpenDictionaryFile(ByteSource& source, DictionaryFile& file) {
  std::vector<std::uint8_t> section;
  if (Status s = ReadHead(source, FileKind::Dictionary, file.head); !s.ok()) return s;
  if (Status s =
          ReadSmallSection(source, file.head.section(SectionId::Dictionary), kMaxDictionarySize, "dictionary", section);
      !s.ok())
    return s;
  if (Status s = DecodeDictionary(section, file.dictionary); !s.ok()) return s;
  if (Fingerprint(section, file.head.generation) != file.head.fingerprint)
    return Status::Damaged("fingerprint does not match the dictionary");
  return {};
}

Status OpenDataFile(ByteSource& source, const DictionaryFile& dictionary, DataFile& file) {
  if (Status s = ReadHead(source, FileKind::Data, file.head); !s.ok()) return s;
  if (file.head.fingerprint != dictionary.head.fingerprint)
    return Status::OtherDictionary("built with another dictionary (fingerprint mismatch)");
  std::vector<std::uint8_t> section;
  if (Status s =
          ReadSmallSection(source, file.head.section(SectionId::Classes), kMaxClassTableSize, "class table", section);
      !s.ok())
    return s;
  return DecodeClassTable(section, file.head, dictionary.dictionary, file.classes);
}

}  // namespace qbase::format
