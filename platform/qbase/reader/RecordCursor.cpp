#include "platform/qbase/reader/RecordCursor.h"

#include <algorithm>

#include "platform/qbase/format/TextCodec.h"

namespace qbase::reader {

using format::ClassEntry;
using format::IndexKey;
using format::ValueIndex;

void RecordCursor::ResetFilters() {
  m_filters.clear();
  m_walk = {};
}

void RecordCursor::AddFilter(Filter filter) {
  m_filters.push_back(std::move(filter));
  m_walk = {};
}

void RecordCursor::Clear() {
  m_class = nullptr;
  m_walk = {};
}

bool RecordCursor::Fail() {
  Clear();
  return false;
}

bool RecordCursor::ReadMember(const ClassEntry& cls, std::uint64_t index, std::uint64_t& offset) {
  std::uint8_t raw[format::kMemberEntrySize];
  if (index >= cls.recordCount ||
      !m_connection.data().Read(cls.membersOffset + index * format::kMemberEntrySize, sizeof raw, raw))
    return false;
  offset = format::LoadU64(raw);
  return true;
}

bool RecordCursor::Load(const ClassEntry& cls, std::uint64_t offset) {
  m_walk = {};
  // The open files never change, so the current record, decoded and checked
  // when it was loaded, is not read again (readers come back to a record
  // after visiting others, and walks often start on the current record).
  if (m_class == &cls && m_offset == offset) return true;
  m_class = nullptr;
  const format::Section& records = m_connection.dataHead().section(format::SectionId::Records);
  std::uint8_t header[format::kRecordHeaderSize];
  if (!records.contains(offset, sizeof header) || !m_connection.data().Read(offset, sizeof header, header))
    return false;
  const std::uint32_t length = format::RecordLength(header);
  if (length < sizeof header || !records.contains(offset, length)) return false;
  m_bytes.resize(length);
  const auto classNumber = static_cast<std::size_t>(&cls - m_connection.classes().classes.data());
  if (!m_connection.data().Read(offset, length, m_bytes.data()) || !format::DecodeRecord(m_bytes, m_view, m_error) ||
      m_view.classNumber != classNumber || m_view.memberIndex >= cls.recordCount ||
      !format::RecordFitsClass(m_view, *cls.definition, m_error))
    return false;
  m_class = &cls;
  m_offset = offset;
  return true;
}

bool RecordCursor::Matches() const {
  return std::all_of(m_filters.begin(), m_filters.end(), [&](const Filter& f) {
    const format::AttributeView* a = m_view.Find(f.attribute);
    return a != nullptr && a->type == f.type && std::equal(a->payload.begin(), a->payload.end(), f.value.begin(), f.value.end());
  });
}

bool RecordCursor::FiltersExcludeClass(const ClassEntry& cls) const {
  return std::any_of(m_filters.begin(), m_filters.end(), [&](const Filter& f) {
    const auto& attributes = cls.definition->attributes;
    const auto it = std::find_if(attributes.begin(), attributes.end(),
                                 [&](const AttributeDef& d) { return d.number == f.attribute; });
    return it == attributes.end() || it->type != f.type;
  });
}

const Filter* RecordCursor::IndexedFilter(const ClassEntry& cls, const ValueIndex*& index) const {
  for (const Filter& f : m_filters) {
    index = cls.FindIndex(f.attribute);
    if (index != nullptr && index->type == f.type) return &f;
  }
  index = nullptr;
  return nullptr;
}

bool RecordCursor::WalkIndex(const ClassEntry& cls, const ValueIndex& index, const Filter& filter,
                             std::uint64_t position, const std::uint64_t* after) {
  // Entries of one hash come in record order; each is checked against all
  // filters, which also sorts out records whose values merely share the
  // hash. Offsets must rise, so even a damaged index ends.
  for (; position < index.index.entryCount; ++position) {
    IndexKey entry;
    if (!format::ReadIndexEntry(m_connection.data(), index.index, position, entry)) return Fail();
    if (entry.hash != filter.hash) break;
    if (after != nullptr && entry.offset <= *after) continue;
    if (!Load(cls, entry.offset)) return Fail();
    if (Matches()) {
      m_walk = IndexWalk{&index, position};
      return true;
    }
  }
  return Fail();
}

bool RecordCursor::WalkMembers(const ClassEntry& cls, std::uint64_t firstMember) {
  for (std::uint64_t member = firstMember; member < cls.recordCount; ++member) {
    std::uint64_t offset = 0;
    if (!ReadMember(cls, member, offset) || !Load(cls, offset) || m_view.memberIndex != member) return Fail();
    if (Matches()) return true;
  }
  return Fail();
}

bool RecordCursor::Walk(const ClassEntry& cls, const std::uint64_t* after) {
  if (FiltersExcludeClass(cls)) return Fail();
  const ValueIndex* index = nullptr;
  const Filter* filter = IndexedFilter(cls, index);
  if (filter == nullptr) return WalkMembers(cls, after != nullptr ? std::uint64_t{m_view.memberIndex} + 1 : 0);
  std::uint64_t position = 0;
  if (after != nullptr && m_walk.index == index) {
    position = m_walk.position + 1;  // the walk goes on where it yielded the current record
  } else if (!format::IndexLowerBound(m_connection.data(), index->index,
                                      IndexKey{filter->hash, after != nullptr ? *after + 1 : 0}, position)) {
    return Fail();
  }
  return WalkIndex(cls, *index, *filter, position, after);
}

bool RecordCursor::FetchFirstMember(const std::string& recordClass) {
  const ClassEntry* cls = m_connection.classes().Find(recordClass);
  if (cls == nullptr) return Fail();
  m_walk = {};
  return Walk(*cls, nullptr);
}

bool RecordCursor::FetchNextMember() {
  if (m_class == nullptr) return Fail();
  const std::uint64_t after = m_offset;
  return Walk(*m_class, &after);
}

bool RecordCursor::FetchNextRecord() {
  if (m_class == nullptr) return Fail();
  const ClassEntry& cls = *m_class;
  const std::uint64_t next = std::uint64_t{m_view.memberIndex} + 1;
  std::uint64_t offset = 0;
  m_walk = {};
  if (!ReadMember(cls, next, offset) || offset <= m_offset || !Load(cls, offset) || m_view.memberIndex != next)
    return Fail();
  return true;
}

bool RecordCursor::FetchEqual(const std::string& recordClass, const std::vector<std::uint8_t>& objectId) {
  const ClassEntry* cls = m_connection.classes().Find(recordClass);
  m_walk = {};
  if (cls == nullptr || objectId.empty()) return Fail();
  const std::uint64_t hash = format::KeyHash(objectId);
  std::uint64_t position = 0;
  if (!format::IndexLowerBound(m_connection.data(), cls->idIndex, IndexKey{hash, 0}, position)) return Fail();
  for (; position < cls->idIndex.entryCount; ++position) {
    IndexKey entry;
    if (!format::ReadIndexEntry(m_connection.data(), cls->idIndex, position, entry) || entry.hash != hash) break;
    if (!Load(*cls, entry.offset)) break;
    if (std::equal(m_view.objectId.begin(), m_view.objectId.end(), objectId.begin(), objectId.end())) return true;
  }
  return Fail();
}

}  // namespace qbase::reader
