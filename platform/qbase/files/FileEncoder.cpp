#include "platform/qbase/files/FileEncoder.h"

#include <algorithm>

#include "platform/qbase/format/Checksum.h"
#include "platform/qbase/format/ClassTable.h"
#include "platform/qbase/format/DictionaryCodec.h"
#include "platform/qbase/format/FileLayout.h"
#include "platform/qbase/format/Index.h"
#include "platform/qbase/format/PageChecks.h"
#include "platform/qbase/format/RecordCodec.h"
#include "platform/qbase/format/TextCodec.h"

namespace qbase::files {
namespace {

using format::ByteWriter;
using format::IndexKey;
using format::Section;
using format::SectionId;

// The indexed attributes of one class, in the order the layout lists them.
std::vector<short> IndexedAttributesOf(const std::vector<IndexedAttribute>& indexed, const ClassDef& classDef) {
  std::vector<short> attributes;
  for (const IndexedAttribute& i : indexed)
    if (i.recordClass == classDef.name) attributes.push_back(i.attribute);
  return attributes;
}

// The stored bytes of a text or short value: what an index key hashes.
std::vector<std::uint8_t> KeyBytes(const AttributeValue& value) {
  if (const auto* text = std::get_if<std::wstring>(&value)) return format::Utf16Bytes(*text);
  const auto bits = static_cast<std::uint16_t>(std::get<short>(value));
  return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8)};
}

const AttributeValue* FindValue(const StoreRecord& record, short attribute) {
  for (const auto& [number, value] : record.attributes)
    if (number == attribute) return &value;
  return nullptr;
}

IndexKey KeyOf(const std::vector<std::uint8_t>& bytes, std::uint64_t offset) {
  return IndexKey{format::KeyHash(bytes), offset};
}

// One class of the file while it is laid out.
struct ClassLayout {
  format::ClassEntry entry;
  std::vector<std::size_t> members;  // record positions, in record order
};

std::vector<ClassLayout> ClassesOf(const StoreLayout& store, const std::vector<StoreRecord>& records,
                                   std::vector<std::uint16_t>& classNumbers,
                                   std::vector<std::uint32_t>& memberIndexes) {
  const Dictionary& dictionary = store.dictionary;
  std::vector<ClassLayout> classes;
  for (const ClassDef& classDef : dictionary.classes) {
    ClassLayout layout;
    for (std::size_t i = 0; i < records.size(); ++i)
      if (records[i].recordClass == classDef.name) layout.members.push_back(i);
    if (layout.members.empty()) continue;
    layout.entry.name = classDef.name;
    layout.entry.recordCount = static_cast<std::uint32_t>(layout.members.size());
    // Entry and level counts now, offsets once the file is laid out: the
    // class table's size depends on the level counts only.
    layout.entry.idIndex.entryCount = layout.members.size();
    layout.entry.idIndex.levelCount = format::LevelCountFor(layout.members.size());
    for (short attribute : IndexedAttributesOf(store.indexed, classDef)) {
      format::ValueIndex index;
      index.attribute = attribute;
      index.type = dictionary.Find(classDef.name, attribute)->type;
      index.index.entryCount = static_cast<std::uint64_t>(
          std::count_if(layout.members.begin(), layout.members.end(),
                        [&](std::size_t record) { return FindValue(records[record], attribute) != nullptr; }));
      index.index.levelCount = format::LevelCountFor(index.index.entryCount);
      layout.entry.valueIndexes.push_back(index);
    }
    for (std::size_t k = 0; k < layout.members.size(); ++k) {
      classNumbers[layout.members[k]] = static_cast<std::uint16_t>(classes.size());
      memberIndexes[layout.members[k]] = static_cast<std::uint32_t>(k);
    }
    classes.push_back(std::move(layout));
  }
  return classes;
}

// The most pages the checked region can span, known before it is laid out:
// the records, the padding before the member arrays, the member arrays, and
// every index level with the padding that may move it to a page boundary;
// the region may start anywhere in a page. The page checksums are written
// for this many pages, so that they can precede the region.
std::uint64_t PagesAtMost(std::uint64_t recordBytes, const std::vector<ClassLayout>& classes) {
  std::uint64_t bytes = recordBytes + format::kMemberEntrySize;
  const auto addIndex = [&](const format::IndexDesc& index) {
    for (std::size_t k = 0; k < index.levelCount; ++k)
      bytes += format::LevelEntryCount(index.entryCount, k) * format::kIndexEntrySize + format::kPageSize;
  };
  for (const ClassLayout& c : classes) {
    bytes += std::uint64_t{c.entry.recordCount} * format::kMemberEntrySize;
    addIndex(c.entry.idIndex);
    for (const format::ValueIndex& v : c.entry.valueIndexes) addIndex(v.index);
  }
  return bytes / format::kPageSize + 2;
}

format::ClassTable TableOf(const std::vector<ClassLayout>& classes) {
  format::ClassTable table;
  for (const ClassLayout& c : classes) table.classes.push_back(c.entry);
  return table;
}

// Assembles head and sections (in the order given, at the offsets given)
// into one sealed file image; SealFile computes the checksums.
std::vector<std::uint8_t> Assemble(const format::FileHead& head, const std::vector<const ByteWriter*>& sections) {
  std::vector<std::uint8_t> file = format::EncodeHead(head);
  file.reserve(static_cast<std::size_t>(head.fileSize));
  for (std::size_t i = 0; i < sections.size(); ++i) {
    file.resize(static_cast<std::size_t>(head.sections[i].offset), 0);
    file.insert(file.end(), sections[i]->bytes().begin(), sections[i]->bytes().end());
  }
  file.resize(static_cast<std::size_t>(head.fileSize), 0);
  format::SealFile(file);
  return file;
}

struct EncodedDictionary {
  std::vector<std::uint8_t> bytes;
  std::uint64_t fingerprint = 0;
};

// A DDQ file of the dictionary, written by the publish of that generation.
EncodedDictionary EncodeDictionaryFile(const Dictionary& dictionary, std::uint64_t generation) {
  ByteWriter section;
  section.Append(format::EncodeDictionary(dictionary));
  format::FileHead head;
  head.kind = format::FileKind::Dictionary;
  head.generation = generation;
  head.fingerprint = format::Fingerprint(section.bytes(), generation);
  const std::uint64_t offset = format::kHeaderSize + format::kSectionEntrySize;
  head.sections = {Section{SectionId::Dictionary, 0, offset, section.size()}};
  head.fileSize = offset + section.size();
  return EncodedDictionary{Assemble(head, {&section}), head.fingerprint};
}

// A QPD file of the records, bound to the layout's dictionary of that
// fingerprint and naming its role (its file name in the layout): records in
// order, a member array and an object-id index per class, a value index of
// each of the layout's indexed attributes, and the page checksums.
std::vector<std::uint8_t> EncodeDataFile(const StoreLayout& layout, const std::string& role,
                                         const std::vector<StoreRecord>& records, std::uint64_t fingerprint,
                                         std::uint64_t generation) {
  std::vector<std::uint16_t> classNumbers(records.size());
  std::vector<std::uint32_t> memberIndexes(records.size());
  std::vector<ClassLayout> classes = ClassesOf(layout, records, classNumbers, memberIndexes);

  // Sections in file order: Role, Classes, PageChecksums, Records,
  // Members, Index. The page checksums come first, so that in a file of a
  // few MiB they share the first page, which every connection reads.
  ByteWriter roleName;
  roleName.Append(format::Bytes(reinterpret_cast<const std::uint8_t*>(role.data()), role.size()));
  const std::uint64_t roleAt = format::kHeaderSize + 6 * format::kSectionEntrySize;
  const std::uint64_t classesAt = roleAt + roleName.size();
  std::uint64_t checksumsAt = classesAt + format::EncodeClassTable(TableOf(classes)).size();
  checksumsAt += (format::kPageChecksumSize - checksumsAt % format::kPageChecksumSize) % format::kPageChecksumSize;

  ByteWriter recordBytes;
  std::vector<std::uint64_t> offsets(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    offsets[i] = recordBytes.size();
    format::AppendRecord(recordBytes, records[i], classNumbers[i], memberIndexes[i]);
  }
  // Written as zeros here; SealFile computes them.
  ByteWriter checksums;
  for (std::uint64_t k = 0; k < PagesAtMost(recordBytes.size(), classes); ++k) checksums.U32(0);
  const std::uint64_t recordsAt = checksumsAt + checksums.size();
  for (std::uint64_t& offset : offsets) offset += recordsAt;

  std::uint64_t membersAt = recordsAt + recordBytes.size();
  membersAt += (format::kMemberEntrySize - membersAt % format::kMemberEntrySize) % format::kMemberEntrySize;
  ByteWriter members;
  for (ClassLayout& c : classes) {
    c.entry.membersOffset = membersAt + members.size();
    for (std::size_t record : c.members) members.U64(offsets[record]);
  }

  // Index levels place themselves on page boundaries (AppendIndex).
  const std::uint64_t indexAt = membersAt + members.size();
  ByteWriter indexes;
  for (ClassLayout& c : classes) {
    std::vector<IndexKey> keys;
    for (std::size_t record : c.members)
      keys.push_back(KeyOf(format::Utf16Bytes(records[record].objectId), offsets[record]));
    std::sort(keys.begin(), keys.end());
    c.entry.idIndex = format::AppendIndex(indexes, indexAt, keys);
    for (format::ValueIndex& v : c.entry.valueIndexes) {
      keys.clear();
      for (std::size_t record : c.members)
        if (const AttributeValue* value = FindValue(records[record], v.attribute))
          keys.push_back(KeyOf(KeyBytes(*value), offsets[record]));
      std::sort(keys.begin(), keys.end());
      v.index = format::AppendIndex(indexes, indexAt, keys);
    }
  }

  ByteWriter classTable;
  classTable.Append(format::EncodeClassTable(TableOf(classes)));

  format::FileHead head;
  head.kind = format::FileKind::Data;
  head.fingerprint = fingerprint;
  head.generation = generation;
  head.sections = {Section{SectionId::Role, 0, roleAt, roleName.size()},
                   Section{SectionId::Classes, 0, classesAt, classTable.size()},
                   Section{SectionId::PageChecksums, 0, checksumsAt, checksums.size()},
                   Section{SectionId::Records, 0, recordsAt, recordBytes.size()},
                   Section{SectionId::Members, 0, membersAt, members.size()},
                   Section{SectionId::Index, 0, indexAt, indexes.size()}};
  head.fileSize = indexAt + indexes.size();
  return Assemble(head, {&roleName, &classTable, &checksums, &recordBytes, &members, &indexes});
}

}  // namespace

EncodedStore EncodeStore(const StoreLayout& layout, const StoreContent& content) {
  // Each file's hash seeds the next one's, so that the generation depends
  // on every byte of every file and on their order.
  constexpr std::uint64_t kContentSeed = 0x51424153455F4745ull;
  EncodedStore store;
  std::uint64_t generation = format::Hash64(EncodeDictionaryFile(layout.dictionary, 0).bytes, kContentSeed);
  for (std::size_t i = 0; i < content.size(); ++i) {
    store.data.push_back(EncodeDataFile(layout, layout.files.data[i], content[i], 0, 0));
    generation = format::Hash64(store.data.back(), generation);
  }
  EncodedDictionary dictionary = EncodeDictionaryFile(layout.dictionary, generation);
  for (std::vector<std::uint8_t>& image : store.data) format::StampPublish(image, dictionary.fingerprint, generation);
  store.dictionary = std::move(dictionary.bytes);
  store.generation = generation;
  store.fingerprint = dictionary.fingerprint;
  return store;
}

}  // namespace qbase::files
