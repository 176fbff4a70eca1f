#pragma once
// The fetches of a connection: filters, the walk over a class's records and
// the current record, read from the data file through its member arrays
// and indexes.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/qbase/Status.h"
#include "platform/qbase/format/ClassTable.h"
#include "platform/qbase/format/RecordCodec.h"
#include "platform/qbase/reader/Connection.h"

namespace qbase::reader {

// A filter attribute = value, with the value as the store keeps it.
struct Filter {
  short attribute = 0;
  ValueType type = ValueType::Wsz;
  std::vector<std::uint8_t> value;  // UTF-16LE text or the two bytes of a short
  std::uint64_t hash = 0;
};

class RecordCursor {
public:
  explicit RecordCursor(Connection& connection) : m_connection(connection) {}

  void ResetFilters();
  void AddFilter(Filter filter);

  // The first record of the class meeting every filter.
  bool FetchFirstMember(const std::string& recordClass);
  // The next record after the current one, of its class, meeting every
  // filter.
  bool FetchNextMember();
  // The next record after the current one, of its class.
  bool FetchNextRecord();
  // The record of the class with that object id (UTF-16LE).
  bool FetchEqual(const std::string& recordClass, const std::vector<std::uint8_t>& objectId);

  // Forgets the current record (the connection closed or reopened).
  void Clear();

  // Why the last fetch that failed found no record: NotFound when none
  // meets the request, Damaged or Unreadable when the file stood in the
  // way; ok while none has failed.
  const Status& status() const;
  // The kind of status(), without putting a pending reason into words.
  StatusKind statusKind() const;
  // Whether the last fetch that failed failed because the file stood in the
  // way (Damaged, Unreadable), not because no record meets the request.
  bool FailedOnTheFile() const { return m_miss == Miss::None && m_status.kind() != StatusKind::NotFound; }

  // The current record, or null.
  const format::RecordView* current() const { return m_class != nullptr ? &m_view : nullptr; }

private:
  // Where an index walk stands: the entry that yielded the current record.
  struct IndexWalk {
    const format::ValueIndex* index = nullptr;
    std::uint64_t position = 0;
  };

  // Makes the record at offset current if it is a sound record of the
  // class. Its member position is only checked to lie in the class: the
  // walks by member position check that the array names the record, and
  // every other step must move to a higher offset, so no damage makes a
  // walk go round.
  // These three fail as Fail does, keeping the reason.
  bool Load(const format::ClassEntry& cls, std::uint64_t offset);
  // Load of the record that member position member names, checking that
  // the record says the same.
  bool LoadMember(const format::ClassEntry& cls, std::uint64_t member, std::uint64_t offset);
  bool ReadMember(const format::ClassEntry& cls, std::uint64_t index, std::uint64_t& offset);
  bool Matches() const;
  // Whether some filter can never match a record of the class (an attribute
  // it does not have, or a value of another type).
  bool FiltersExcludeClass(const format::ClassEntry& cls) const;
  // The filter and index that serve a walk over the class, if any.
  const Filter* IndexedFilter(const format::ClassEntry& cls, const format::ValueIndex*& index) const;
  // Finds the first record meeting the filters after the record at offset
  // (from the class's start when after is null).
  bool Walk(const format::ClassEntry& cls, const std::uint64_t* after);
  bool WalkIndex(const format::ClassEntry& cls, const format::ValueIndex& index, const Filter& filter,
                 std::uint64_t position, const std::uint64_t* after);
  bool WalkMembers(const format::ClassEntry& cls, std::uint64_t firstMember);
  // Ends a fetch: no current record, and why; or the record found.
  bool Fail(Status why);
  // Fail with the reason the data file gave for a read that failed (a
  // damaged page, say), or otherwise when it gave none.
  bool FailedRead(Status otherwise);
  bool NoneFound(const format::ClassEntry& cls);
  // A walk or lookup that finds nothing is common: its reason is put into
  // words only when status() is asked for it.
  enum class Miss { None, NoFurtherRecord, NoSuchObjectId };
  bool Missed(Miss miss, const format::ClassEntry& cls);
  static Status NoClass(const std::string& recordClass);
  static Status NoCurrentRecord();
  static std::string IndexName(const format::ClassEntry& cls, const format::ValueIndex& index);

  Connection& m_connection;
  std::vector<Filter> m_filters;

  const format::ClassEntry* m_class = nullptr;  // of the current record; null: none
  std::uint64_t m_offset = 0;
  std::vector<std::uint8_t> m_bytes;
  format::RecordView m_view;
  IndexWalk m_walk;
  mutable Status m_status;
  mutable Miss m_miss = Miss::None;
  std::string m_missClass;
};

}  // namespace qbase::reader
