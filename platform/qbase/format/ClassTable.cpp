/*
 * Turns the list of record classes in a data file into bytes and back. Encoding writes the fields
 * in one fixed order without checking them; decoding reads the same order and tests what it reads
 * against the section bounds in the file head and against the dictionary. One pair of helpers
 * handles the index descriptors in both directions, for the object-id index as well as the value
 * indexes. Decoded entries point into the dictionary passed in, so that dictionary must outlive
 * the table and keep its classes in place.
 */
#include "platform/qbase/format/ClassTable.h"

#include <algorithm>

namespace qbase::format {
namespace {

void EncodeIndexDesc(ByteWriter& out, const IndexDesc& index) {
  out.U64(index.entryCount);
  out.U8(index.levelCount);
  for (std::size_t k = 0; k < index.levelCount; ++k) out.U64(index.levels[k].offset);
}

bool DecodeIndexDesc(SpanReader& in, const Section& indexSection, IndexDesc& index) {
  if (!in.U64(index.entryCount) || !in.U8(index.levelCount)) return false;
  // The level count follows from the entry count, so a different stored value means damage.
  // Testing it here keeps a stray byte from driving the loop that indexes levels.
  if (index.levelCount != LevelCountFor(index.entryCount)) return false;
  for (std::size_t k = 0; k < index.levelCount; ++k) {
    IndexLevel& level = index.levels[k];
    level.count = LevelEntryCount(index.entryCount, k);
    if (!in.U64(level.offset)) return false;
    // Dividing first keeps the product in the next test from wrapping: a count that passes, times
    // the entry size, is at most the section's length.
    if (level.count > indexSection.length / kIndexEntrySize ||
        !indexSection.contains(level.offset, level.count * kIndexEntrySize))
      return false;
  }
  return true;
}

}  // namespace

// The pointer goes into valueIndexes and holds only until that vector changes.
const ValueIndex* ClassEntry::FindIndex(short attribute) const {
  for (const ValueIndex& v : valueIndexes)
    if (v.attribute == attribute) return &v;
  return nullptr;
}

const ClassEntry* ClassTable::Find(std::string_view name) const {
  for (const ClassEntry& c : classes)
    if (c.name == name) return &c;
  return nullptr;
}

std::vector<std::uint8_t> EncodeClassTable(const ClassTable& table) {
  ByteWriter out;
  out.U16(static_cast<std::uint16_t>(table.classes.size()));
  for (const ClassEntry& c : table.classes) {
    out.ShortText(c.name);
    out.U32(c.recordCount);
    out.U64(c.membersOffset);
    EncodeIndexDesc(out, c.idIndex);
    out.U8(static_cast<std::uint8_t>(c.valueIndexes.size()));
    for (const ValueIndex& v : c.valueIndexes) {
      out.I16(v.attribute);
      EncodeIndexDesc(out, v.index);
    }
  }
  return std::move(out.bytes());
}

Status DecodeClassTable(Bytes section, const FileHead& head, const Dictionary& dictionary, ClassTable& table) {
  const Section& members = head.section(SectionId::Members);
  const Section& indexes = head.section(SectionId::Index);
  SpanReader in(section);
  std::uint16_t classCount = 0;
  // Each listed class must be in the dictionary and none may repeat, so a larger count cannot be
  // right. The test also bounds the reserve below.
  if (!in.U16(classCount) || classCount > dictionary.classes.size())
    return Status::Damaged("class table: class count exceeds the dictionary's");
  table.classes.clear();
  table.classes.reserve(classCount);
  for (std::uint16_t i = 0; i < classCount; ++i) {
    ClassEntry c;
    if (!in.ShortText(c.name)) return Status::Damaged("class table is truncated");
    c.definition = dictionary.FindClass(c.name);
    if (c.definition == nullptr) return Status::Damaged("class table: class " + c.name + " is not in the dictionary");
    if (table.Find(c.name) != nullptr) return Status::Damaged("class table: class " + c.name + " is listed twice");
    // The results of these two reads are ignored because a failed reader stays failed; in.ok()
    // below catches either one.
    in.U32(c.recordCount);
    in.U64(c.membersOffset);
    // The count is widened before multiplying: 536870912 records of 8 bytes make 4294967296, which
    // would wrap to 0 in 32 bits.
    if (!in.ok() || !members.contains(c.membersOffset, std::uint64_t{c.recordCount} * kMemberEntrySize))
      return Status::Damaged("class table: member array of " + c.name + " lies outside its section");
    if (!DecodeIndexDesc(in, indexes, c.idIndex) || c.idIndex.entryCount != c.recordCount)
      return Status::Damaged("class table: object-id index of " + c.name + " is damaged");
    std::uint8_t valueIndexCount = 0;
    if (!in.U8(valueIndexCount) || valueIndexCount > c.definition->attributes.size())
      return Status::Damaged("class table: value index count of " + c.name + " is damaged");
    for (std::uint8_t k = 0; k < valueIndexCount; ++k) {
      ValueIndex v;
      if (!in.I16(v.attribute)) return Status::Damaged("class table is truncated");
      const AttributeDef* attribute = dictionary.Find(c.name, v.attribute);
      if (attribute == nullptr || (attribute->type != ValueType::Wsz && attribute->type != ValueType::Short) ||
          c.FindIndex(v.attribute) != nullptr)
        return Status::Damaged("class table: index of " + c.name + " attribute " + std::to_string(v.attribute) +
                               " is not allowed");
      v.type = attribute->type;
      // Unlike the object-id index, which must match the record count exactly, a value index may
      // hold fewer entries than the class has records.
      if (!DecodeIndexDesc(in, indexes, v.index) || v.index.entryCount > c.recordCount)
        return Status::Damaged("class table: index of " + c.name + " attribute " + std::to_string(v.attribute) +
                               " is damaged");
      c.valueIndexes.push_back(v);
    }
    table.classes.push_back(std::move(c));
  }
  if (!in.atEnd()) return Status::Damaged("class table has trailing bytes");
  return {};
}

}  // namespace qbase::format
