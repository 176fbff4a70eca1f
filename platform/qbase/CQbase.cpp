// CQbase: one connection, its filters and its current record.

#include "platform/qbase/CQbase.h"

#include <climits>
#include <cstring>
#include <utility>

#include "platform/qbase/format/DictionaryCodec.h"
#include "platform/qbase/format/Index.h"
#include "platform/qbase/format/TextCodec.h"
#include "platform/qbase/reader/Connection.h"
#include "platform/qbase/reader/RecordCursor.h"

struct CQbase::Impl {
  qbase::reader::Connection connection;
  // Declared after the connection it is built on, so it is constructed later and destroyed
  // earlier.
  qbase::reader::RecordCursor cursor{connection};
  // The reason of the last failure. Getters that find no such attribute and
  // fetches that find nothing are common, so their reasons wait (pending)
  // to be put into words until the host asks for them.
  mutable qbase::Status last;
  enum class Pending { None, Attribute, Cursor };
  // Says where the newest reason lies: in last, in the two fields below, or in the cursor.
  mutable Pending pending = Pending::None;
  short missingAttribute = 0;
  qbase::ValueType missingType = qbase::ValueType::Wsz;

  // Keeps the reason of a failure; the outcome of a call as its bool.
  bool Outcome(qbase::Status status) {
    // Success changes nothing, so an earlier failure stays readable.
    if (status.ok()) return true;
    last = std::move(status);
    // A reason still waiting is older than this one; left pending, it would overwrite last when
    // the host asks.
    pending = Pending::None;
    return false;
  }
  // Turns a waiting reason into a status once and stores it in last, which is why both are
  // mutable. The returned reference is to last itself, so a later failure can change what it
  // shows.
  const qbase::Status& LastStatus() const {
    switch (pending) {
      case Pending::None: break;
      case Pending::Attribute:
        last =
            qbase::Status::NotFound("the current record has no " + std::string(qbase::format::TypeName(missingType)) +
                                    " attribute " + std::to_string(missingAttribute));
        break;
      case Pending::Cursor: last = cursor.status(); break;
    }
    pending = Pending::None;
    return last;
  }
  // Answers from the pending mark without building the message or clearing the mark, so LastStatus
  // can still do so afterwards.
  qbase::StatusKind LastKind() const {
    switch (pending) {
      case Pending::None: break;
      case Pending::Attribute: return qbase::StatusKind::NotFound;
      case Pending::Cursor: return cursor.statusKind();
    }
    return last.kind();
  }
  bool NotFound(std::string message) { return Outcome(qbase::Status::NotFound(std::move(message))); }
  // A fetch's outcome: the cursor knows why it found nothing.
  bool Fetched(bool found) {
    if (!found) {
      pending = Pending::Cursor;
      // Once set, the flag stays set through later successful fetches, until closeDatabase clears
      // it.
      fileFailed = fileFailed || cursor.FailedOnTheFile();
    }
    return found;
  }
  // Whether a fetch since opening failed because a file stood in the way.
  bool fileFailed = false;
  bool NotOpen() { return NotFound("the connection is not open"); }

  // The current record's attribute of that type, or null with the reason
  // kept.
  const qbase::format::AttributeView* Attribute(short number, qbase::ValueType type) {
    const qbase::format::RecordView* record = cursor.current();
    if (record == nullptr) {
      NotFound("there is no current record");
      return nullptr;
    }
    const qbase::format::AttributeView* attribute = record->Find(number);
    if (attribute == nullptr || attribute->type != type) {
      missingAttribute = number;
      missingType = type;
      pending = Pending::Attribute;
      return nullptr;
    }
    return attribute;
  }
  // fetchEqualRec with the object id as UTF-16LE bytes in key.
  bool FetchEqual(const std::string& recordClass) {
    if (!connection.isOpen()) return NotOpen();
    return Fetched(cursor.FetchEqual(recordClass, key));
  }
  // The object id of the last fetchEqualRec, kept so that lookups reuse it.
  std::vector<std::uint8_t> key;
  bool AddFilter(const char* op, qbase::reader::Filter filter) {
    if (op == nullptr || std::strcmp(op, "=") != 0)
      return Outcome(qbase::Status::Refused("only the operator \"=\" is accepted"));
    filter.hash = qbase::format::KeyHash(filter.value);
    cursor.AddFilter(std::move(filter));
    return true;
  }
  // Forgets a record position that a reopening of the files invalidated.
  void Sync() {
    if (connection.TakeReopened()) cursor.Clear();
  }
};

namespace {

// A null class name becomes the empty name, since a std::string cannot be built from null.
std::string ClassName(const char* recordClass) { return recordClass != nullptr ? recordClass : ""; }

}  // namespace

CQbase::CQbase() : m_impl(std::make_unique<Impl>()) {}

CQbase::~CQbase() { closeDatabase(); }

bool CQbase::openDatabase(const std::wstring& ddqPath, const std::wstring& qpdPath, bool forUpdate) {
  // Closing comes before the forUpdate test, so even a refused call ends the previous connection
  // and drops its filters.
  closeDatabase();
  if (forUpdate) return m_impl->Outcome(qbase::Status::Refused("the store is read-only"));
  return m_impl->Outcome(m_impl->connection.Open(ddqPath, qpdPath));
}

bool CQbase::lockForRead() {
  qbase::Status locked = m_impl->connection.LockForRead();
  // The position is dropped before the result is looked at, since the files may have been
  // reopened; a failed lock then clears the cursor in any case. The status is moved out last
  // because ok() is still needed above that.
  m_impl->Sync();
  if (!locked.ok()) m_impl->cursor.Clear();
  return m_impl->Outcome(std::move(locked));
}

bool CQbase::closeDatabase() {
  // openDatabase passes through here as well, so each opening starts with the flag unset.
  m_impl->fileFailed = false;
  m_impl->connection.Close();
  m_impl->cursor.Clear();
  m_impl->cursor.ResetFilters();
  return true;
}

bool CQbase::resetFilters() {
  m_impl->cursor.ResetFilters();
  return true;
}

bool CQbase::setFilter(short attribute, const char* op, const std::wstring& value) {
  return m_impl->AddFilter(op, {attribute, qbase::ValueType::Wsz, qbase::format::Utf16Bytes(value), 0});
}

bool CQbase::setFilter(short attribute, const char* op, short value) {
  // The value is stored as two bytes, low byte first: 300 (0x012C) gives 2C 01, and -2 gives FE
  // FF.
  const auto bits = static_cast<std::uint16_t>(value);
  return m_impl->AddFilter(
      op,
      {attribute, qbase::ValueType::Short, {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8)}, 0});
}

bool CQbase::fetchFirstMember(const char* recordClass) {
  // Tested before the cursor is used, so a closed handle reports its own reason and does not touch
  // fileFailed.
  if (!m_impl->connection.isOpen()) return m_impl->NotOpen();
  return m_impl->Fetched(m_impl->cursor.FetchFirstMember(ClassName(recordClass)));
}

bool CQbase::fetchNextMember() {
  if (!m_impl->connection.isOpen()) return m_impl->NotOpen();
  return m_impl->Fetched(m_impl->cursor.FetchNextMember());
}

bool CQbase::fetchNextRec() {
  if (!m_impl->connection.isOpen()) return m_impl->NotOpen();
  return m_impl->Fetched(m_impl->cursor.FetchNextRecord());
}

bool CQbase::fetchEqualRec(const char* recordClass, const std::wstring& objectId) {
  qbase::format::AssignUtf16Bytes(objectId, m_impl->key);
  return m_impl->FetchEqual(ClassName(recordClass));
}

bool CQbase::fetchEqualRec(const char* recordClass, const char* objectIdUtf8) {
  qbase::format::AssignUtf16BytesOfUtf8(objectIdUtf8, m_impl->key);
  return m_impl->FetchEqual(ClassName(recordClass));
}

bool CQbase::getObjId(std::wstring& objectId) {
  const qbase::format::RecordView* record = m_impl->cursor.current();
  if (record == nullptr) return m_impl->NotFound("there is no current record");
  objectId = qbase::format::TextOfUtf16(record->objectId);
  return true;
}

bool CQbase::getObjId(CWsz& objectId) {
  std::wstring id;
  // The id is read into a local string first, so a failure leaves the caller's holder untouched.
  if (!getObjId(id)) return false;
  objectId.assign(std::move(id));
  return true;
}

bool CQbase::getText(short attribute, std::wstring& value) {
  const auto* a = m_impl->Attribute(attribute, qbase::ValueType::Wsz);
  if (a == nullptr) return false;
  value = qbase::format::TextValue(*a);
  return true;
}

bool CQbase::getWsz(short attribute, CWsz& value, int /*index: the whole value*/) {
  std::wstring text;
  if (!getText(attribute, text)) return false;
  value.assign(std::move(text));
  return true;
}

bool CQbase::getShort(short attribute, short& value) {
  const auto* a = m_impl->Attribute(attribute, qbase::ValueType::Short);
  if (a == nullptr) return false;
  value = qbase::format::ShortValue(*a);
  return true;
}

bool CQbase::getWszArray(short attribute, CWszArray& values, int /*sizeHint*/, int /*index*/) {
  const auto* a = m_impl->Attribute(attribute, qbase::ValueType::WszArray);
  if (a == nullptr) return false;
  values.assign(qbase::format::TextListValue(*a));
  return true;
}

bool CQbase::getTextList(short attribute, std::vector<std::wstring>& values) {
  const auto* a = m_impl->Attribute(attribute, qbase::ValueType::WszArray);
  if (a == nullptr) return false;
  values = qbase::format::TextListValue(*a);
  return true;
}

bool CQbase::getJoinedTextList(short attribute, std::wstring& texts, std::vector<std::size_t>& lengths) {
  const auto* a = m_impl->Attribute(attribute, qbase::ValueType::WszArray);
  if (a == nullptr) return false;
  qbase::format::JoinedTextListValue(*a, texts, lengths);
  return true;
}

bool CQbase::getBinaryArray(short attribute, CByteBuffer& bytes, int& count) {
  const auto* a = m_impl->Attribute(attribute, qbase::ValueType::Bytes);
  if (a == nullptr) return false;
  // Checked before either out-argument is written, so a refusal changes neither and the cast to
  // int below cannot overflow.
  if (a->payload.size() > static_cast<std::size_t>(INT_MAX))
    return m_impl->Outcome(qbase::Status::Refused("the value is larger than an int can count"));
  // Copies the payload, so the buffer's contents do not depend on the cursor staying on this
  // record.
  bytes.assign(std::vector<unsigned char>(a->payload.begin(), a->payload.end()));
  count = static_cast<int>(a->payload.size());
  return true;
}

bool CQbase::getBytes(short attribute, std::vector<unsigned char>& bytes) {
  const auto* a = m_impl->Attribute(attribute, qbase::ValueType::Bytes);
  if (a == nullptr) return false;
  bytes.assign(a->payload.begin(), a->payload.end());
  return true;
}

const qbase::Status& CQbase::lastStatus() const { return m_impl->LastStatus(); }

qbase::StatusKind CQbase::lastStatusKind() const { return m_impl->LastKind(); }
bool CQbase::fileFailed() const { return m_impl->fileFailed; }
