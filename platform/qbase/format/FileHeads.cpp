#include "platform/qbase/format/FileHeads.h"

#include <algorithm>
#include <vector>

#include "platform/qbase/format/Checksum.h"
#include "platform/qbase/format/DictionaryCodec.h"

namespace qbase::format {
namespace {

bool ReadHead(ByteSource& source, FileKind kind, FileHead& head, std::string& error) {
  std::array<std::uint8_t, kMaxHeadSize> bytes{};
  const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(source.size(), bytes.size()));
  if (!source.Read(0, count, bytes.data())) {
    error = "cannot read the file's header";
    return false;
  }
  return DecodeHead(Bytes(bytes.data(), count), source.size(), kind, head, error);
}

// Reads a section no longer than limit and checks its checksum.
bool ReadSmallSection(ByteSource& source, const Section& section, std::uint64_t limit, const char* name,
                      std::vector<std::uint8_t>& bytes, std::string& error) {
  if (section.length > limit) {
    error = std::string(name) + " section is larger than any store writes";
    return false;
  }
  bytes.resize(static_cast<std::size_t>(section.length));
  if (!source.Read(section.offset, bytes.size(), bytes.data())) {
    error = std::string("cannot read the ") + name + " section";
    return false;
  }
  if (Crc32c(bytes) != section.crc) {
    error = std::string(name) + " section checksum mismatch";
    return false;
  }
  return true;
}

}  // namespace

bool OpenDictionaryFile(ByteSource& source, DictionaryFile& file, std::string& error) {
  std::vector<std::uint8_t> section;
  if (!ReadHead(source, FileKind::Dictionary, file.head, error) ||
      !ReadSmallSection(source, file.head.section(SectionId::Dictionary), kMaxDictionarySize, "dictionary", section,
                        error) ||
      !DecodeDictionary(section, file.dictionary, error))
    return false;
  if (Fingerprint(section, file.head.generation) != file.head.fingerprint) {
    error = "fingerprint does not match the dictionary";
    return false;
  }
  return true;
}

DataFileStatus OpenDataFile(ByteSource& source, const DictionaryFile& dictionary, DataFile& file, std::string& error) {
  if (!ReadHead(source, FileKind::Data, file.head, error)) return DataFileStatus::Damaged;
  if (file.head.fingerprint != dictionary.head.fingerprint) {
    error = "built with another dictionary (fingerprint mismatch)";
    return DataFileStatus::OtherDictionary;
  }
  std::vector<std::uint8_t> section;
  if (!ReadSmallSection(source, file.head.section(SectionId::Classes), kMaxClassTableSize, "class table", section,
                        error) ||
      !DecodeClassTable(section, file.head, dictionary.dictionary, file.classes, error))
    return DataFileStatus::Damaged;
  return DataFileStatus::Open;
}

}  // namespace qbase::format
