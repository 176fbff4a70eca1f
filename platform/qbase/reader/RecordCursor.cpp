/*
 * Finds records of a class in the data file, through a value index or the class's member array,
 * and keeps the record it lands on decoded as the current one. Filtered fetches go through Walk,
 * which picks the route; every fetch that reads a record does so through Load, which alone makes
 * one current. A failing fetch ends in Fail or Missed, which drop the current record and keep the
 * reason. The current record, the filters and the walk position are shared state, so the
 * next-fetches need an earlier fetch that succeeded.
 */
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

// The walk position belongs to the index and hash that the earlier filters chose, so it goes
// whenever they change. The current record stays, and a following FetchNextMember searches onward
// from its offset under the new filters.
void RecordCursor::AddFilter(Filter filter) {
  m_filters.push_back(std::move(filter));
  m_walk = {};
}

void RecordCursor::Clear() {
  m_class = nullptr;
  m_walk = {};
}

bool RecordCursor::Fail(Status why) {
  Clear();
  m_status = std::move(why);
  m_miss = Miss::None;
  return false;
}

bool RecordCursor::FailedRead(Status otherwise) {
  Status why = m_connection.data().TakeReadFailure();
  return Fail(why.ok() ? std::move(otherwise) : std::move(why));
}

// Keeps a copy of the name, not the class entry, so that status() can word the reason later.
// m_status still holds an older reason until then, which is why statusKind() looks at m_miss
// first.
bool RecordCursor::Missed(Miss miss, const ClassEntry& cls) {
  Clear();
  m_miss = miss;
  m_missClass = cls.name;  // a short name: no allocation
  return false;
}

bool RecordCursor::NoneFound(const ClassEntry& cls) { return Missed(Miss::NoFurtherRecord, cls); }

StatusKind RecordCursor::statusKind() const { return m_miss == Miss::None ? m_status.kind() : StatusKind::NotFound; }

const Status& RecordCursor::status() const {
  switch (m_miss) {
    case Miss::None: return m_status;
    case Miss::NoFurtherRecord:
      m_status = Status::NotFound("no further record of class " + m_missClass + " meets the request");
      break;
    case Miss::NoSuchObjectId:
      m_status = Status::NotFound("class " + m_missClass + " has no record of that object id");
      break;
  }
  // The words are built once: later calls return the stored m_status. Its kind is NotFound by now,
  // so statusKind() and FailedOnTheFile() answer as they did before.
  m_miss = Miss::None;
  return m_status;
}

bool RecordCursor::ReadMember(const ClassEntry& cls, std::uint64_t index, std::uint64_t& offset) {
  std::uint8_t raw[format::kMemberEntrySize];
  if (index >= cls.recordCount)
    return Fail(Status::NotFound("class " + cls.name + " has no member " + std::to_string(index)));
  if (!m_connection.data().Read(cls.membersOffset + index * format::kMemberEntrySize, sizeof raw, raw))
    return FailedRead(Status::Unreadable("cannot read member " + std::to_string(index) + " of class " + cls.name));
  offset = format::LoadU64(raw);
  return true;
}

bool RecordCursor::Load(const ClassEntry& cls, std::uint64_t offset) {
  // Any load ends the index walk, even one that finds its record already current. WalkIndex
  // therefore sets m_walk again after Load, not before.
  m_walk = {};
  // The open files never change, so the current record, decoded and checked
  // when it was loaded, is not read again (readers come back to a record
  // after visiting others, and walks often start on the current record).
  if (m_class == &cls && m_offset == offset) return true;
  // m_bytes and m_view are about to be overwritten, so the old record stops being current first.
  // cls may be the entry m_class pointed to; the reference stays good because only the pointer is
  // reset.
  m_class = nullptr;
  const auto fail = [&](StatusKind kind, std::string_view what) {
    return Fail(Status(kind, "record at offset " + std::to_string(offset) + ": " + std::string(what)));
  };
  const auto unread = [&] {
    return FailedRead(Status::Unreadable("record at offset " + std::to_string(offset) + ": cannot be read"));
  };
  const format::Section& records = m_connection.dataHead().section(format::SectionId::Records);
  std::uint8_t header[format::kRecordHeaderSize];
  if (!records.contains(offset, sizeof header)) return fail(StatusKind::Damaged, "lies outside the records section");
  if (!m_connection.data().Read(offset, sizeof header, header)) return unread();
  const std::uint32_t length = format::RecordLength(header);
  // The length comes from the file and sizes the buffer below, so it must cover at least the
  // header and end within the section before anything is allocated.
  if (length < sizeof header || !records.contains(offset, length))
    return fail(StatusKind::Damaged, "length runs outside the records section");
  m_bytes.resize(length);
  if (!m_connection.data().Read(offset, length, m_bytes.data())) return unread();
  if (Status decoded = format::DecodeRecord(m_bytes, m_view); !decoded.ok())
    return fail(decoded.kind(), decoded.message());
  // The class number is the entry's position in the connection's class table: the third entry
  // gives 2. cls must therefore be an element of that table, not a copy of one.
  const auto classNumber = static_cast<std::size_t>(&cls - m_connection.classes().classes.data());
  if (m_view.classNumber != classNumber || m_view.memberIndex >= cls.recordCount)
    return fail(StatusKind::Damaged, "is not the member of class " + cls.name + " that the file says");
  if (Status fits = format::RecordFitsClass(m_view, *cls.definition); !fits.ok())
    return fail(fits.kind(), fits.message());
  m_class = &cls;
  m_offset = offset;
  return true;
}

// With no filters every record matches. Values are compared byte for byte and in length, so a text
// that merely begins with the filter's value does not match.
bool RecordCursor::Matches() const {
  return std::all_of(m_filters.begin(), m_filters.end(), [&](const Filter& f) {
    const format::AttributeView* a = m_view.Find(f.attribute);
    return a != nullptr && a->type == f.type &&
           std::equal(a->payload.begin(), a->payload.end(), f.value.begin(), f.value.end());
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

// The first filter, in the order added, that has an index of its own type wins; Matches applies
// the rest. index is reset at the end because the loop may leave it on an index of another type.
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
    if (!format::ReadIndexEntry(m_connection.data(), index.index, position, entry))
      return FailedRead(Status::Damaged(IndexName(cls, index) + ": cannot read entry " + std::to_string(position)));
    // Entries are sorted by hash, so the first one with another hash ends the run.
    if (entry.hash != filter.hash) break;
    if (after != nullptr && entry.offset <= *after) continue;
    if (!Load(cls, entry.offset)) return false;
    if (Matches()) {
      m_walk = IndexWalk{&index, position};
      return true;
    }
  }
  return NoneFound(cls);
}

bool RecordCursor::WalkMembers(const ClassEntry& cls, std::uint64_t firstMember) {
  for (std::uint64_t member = firstMember; member < cls.recordCount; ++member) {
    std::uint64_t offset = 0;
    if (!ReadMember(cls, member, offset) || !LoadMember(cls, member, offset)) return false;
    if (Matches()) return true;
  }
  return NoneFound(cls);
}

bool RecordCursor::LoadMember(const ClassEntry& cls, std::uint64_t member, std::uint64_t offset) {
  if (!Load(cls, offset)) return false;
  if (m_view.memberIndex != member)
    return Fail(Status::Damaged("member " + std::to_string(member) + " of class " + cls.name +
                                " does not agree with its record"));
  return true;
}

std::string RecordCursor::IndexName(const ClassEntry& cls, const ValueIndex& index) {
  return "index of " + cls.name + " attribute " + std::to_string(index.attribute);
}

bool RecordCursor::Walk(const ClassEntry& cls, const std::uint64_t* after) {
  if (FiltersExcludeClass(cls)) return NoneFound(cls);
  const ValueIndex* index = nullptr;
  const Filter* filter = IndexedFilter(cls, index);
  // The member number is widened before one is added, so the sum cannot wrap in a narrower type.
  if (filter == nullptr) return WalkMembers(cls, after != nullptr ? std::uint64_t{m_view.memberIndex} + 1 : 0);
  std::uint64_t position = 0;
  // A matching m_walk means that neither the filters nor the current record changed since the
  // index yielded it. Otherwise, as after FetchEqual, the place is searched for: with the current
  // record at offset 100, the search for (hash, 101) lands on the next entry of that hash, say at
  // 260.
  if (after != nullptr && m_walk.index == index) {
    position = m_walk.position + 1;  // the walk goes on where it yielded the current record
  } else if (!format::IndexLowerBound(m_connection.data(), index->index,
                                      IndexKey{filter->hash, after != nullptr ? *after + 1 : 0}, position)) {
    return FailedRead(Status::Damaged(IndexName(cls, *index) + ": cannot be searched"));
  }
  return WalkIndex(cls, *index, *filter, position, after);
}

bool RecordCursor::FetchFirstMember(const std::string& recordClass) {
  const ClassEntry* cls = m_connection.classes().Find(recordClass);
  if (cls == nullptr) return Fail(NoClass(recordClass));
  m_walk = {};
  return Walk(*cls, nullptr);
}

bool RecordCursor::FetchNextMember() {
  if (m_class == nullptr) return Fail(NoCurrentRecord());
  // A copy, because Load overwrites m_offset with each record it tries while the walk still
  // compares against the starting offset.
  const std::uint64_t after = m_offset;
  return Walk(*m_class, &after);
}

// Filters play no part here. In a class of 5 records, a current member 4 makes next 5, and the
// fetch ends with none found.
bool RecordCursor::FetchNextRecord() {
  if (m_class == nullptr) return Fail(NoCurrentRecord());
  const ClassEntry& cls = *m_class;
  const std::uint64_t next = std::uint64_t{m_view.memberIndex} + 1;
  std::uint64_t offset = 0;
  m_walk = {};
  if (next >= cls.recordCount) return NoneFound(cls);
  if (!ReadMember(cls, next, offset)) return false;
  // Must come before LoadMember, which replaces m_offset. An equal offset would otherwise make
  // Load return the record already current.
  if (offset <= m_offset)
    return Fail(Status::Damaged("member " + std::to_string(next) + " of class " + cls.name +
                                " does not follow the one before"));
  return LoadMember(cls, next, offset);
}

Status RecordCursor::NoClass(const std::string& recordClass) {
  return Status::NotFound("the data file holds no record of class " + recordClass);
}

Status RecordCursor::NoCurrentRecord() { return Status::NotFound("there is no current record"); }

bool RecordCursor::FetchEqual(const std::string& recordClass, const std::vector<std::uint8_t>& objectId) {
  const ClassEntry* cls = m_connection.classes().Find(recordClass);
  m_walk = {};
  if (cls == nullptr) return Fail(NoClass(recordClass));
  if (objectId.empty()) return Fail(Status::NotFound("no record has an empty object id"));
  const std::uint64_t hash = format::KeyHash(objectId);
  const auto damaged = [&](const std::string& what) {
    return FailedRead(Status::Damaged("object-id index of " + cls->name + what));
  };
  std::uint64_t position = 0;
  // Offset 0 sorts before the other entries of the hash, so the search lands on the first of them.
  if (!format::IndexLowerBound(m_connection.data(), cls->idIndex, IndexKey{hash, 0}, position))
    return damaged(": cannot be searched");
  for (; position < cls->idIndex.entryCount; ++position) {
    IndexKey entry;
    if (!format::ReadIndexEntry(m_connection.data(), cls->idIndex, position, entry))
      return damaged(": cannot read entry " + std::to_string(position));
    if (entry.hash != hash) break;
    if (!Load(*cls, entry.offset)) return false;
    // Different ids can share a hash, so the id itself decides: with entries at 500 and 900, the
    // record at 500 is loaded and compared, then the one at 900. A record that fails the
    // comparison is current only until the next Load or the final Missed.
    if (std::equal(m_view.objectId.begin(), m_view.objectId.end(), objectId.begin(), objectId.end())) return true;
  }
  return Missed(Miss::NoSuchObjectId, *cls);
}

}  // namespace qbase::reader
