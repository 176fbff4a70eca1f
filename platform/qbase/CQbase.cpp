// CQbase: one connection, its filters and its current record.

#include "platform/qbase/CQbase.h"

#include <climits>
#include <cstring>

#include "platform/qbase/format/TextCodec.h"
#include "platform/qbase/reader/Connection.h"
#include "platform/qbase/reader/RecordCursor.h"

struct CQbase::Impl {
  qbase::reader::Connection connection;
  qbase::reader::RecordCursor cursor{connection};

  // The current record's attribute of that type, or null.
  const qbase::format::AttributeView* Attribute(short number, qbase::ValueType type) const {
    const qbase::format::RecordView* record = cursor.current();
    if (record == nullptr) return nullptr;
    const qbase::format::AttributeView* attribute = record->Find(number);
    return attribute != nullptr && attribute->type == type ? attribute : nullptr;
  }
  // fetchEqualRec with the object id as UTF-16LE bytes.
  bool FetchEqual(const std::string& recordClass, const std::vector<std::uint8_t>& objectId) {
    return connection.isOpen() && cursor.FetchEqual(recordClass, objectId);
  }
  // Forgets a record position that a reopening of the files invalidated.
  void Sync() {
    if (connection.TakeReopened()) cursor.Clear();
  }
};

namespace {

bool IsEquals(const char* op) { return op != nullptr && std::strcmp(op, "=") == 0; }

std::string ClassName(const char* recordClass) { return recordClass != nullptr ? recordClass : ""; }

}  // namespace

CQbase::CQbase() : m_impl(std::make_unique<Impl>()) {}

CQbase::~CQbase() { closeDatabase(); }

bool CQbase::openDatabase(const std::wstring& ddqPath, const std::wstring& qpdPath, bool forUpdate) {
  closeDatabase();
  if (forUpdate) return false;
  return m_impl->connection.Open(ddqPath, qpdPath);
}

bool CQbase::lockForRead() {
  const bool locked = m_impl->connection.LockForRead();
  m_impl->Sync();
  if (!locked) m_impl->cursor.Clear();
  return locked;
}

bool CQbase::closeDatabase() {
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
  if (!IsEquals(op)) return false;
  qbase::reader::Filter filter{attribute, qbase::ValueType::Wsz, qbase::format::Utf16Bytes(value), 0};
  filter.hash = qbase::format::KeyHash(filter.value);
  m_impl->cursor.AddFilter(std::move(filter));
  return true;
}

bool CQbase::setFilter(short attribute, const char* op, short value) {
  if (!IsEquals(op)) return false;
  const auto bits = static_cast<std::uint16_t>(value);
  qbase::reader::Filter filter{attribute, qbase::ValueType::Short,
                               {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8)}, 0};
  filter.hash = qbase::format::KeyHash(filter.value);
  m_impl->cursor.AddFilter(std::move(filter));
  return true;
}

bool CQbase::fetchFirstMember(const char* recordClass) {
  return m_impl->connection.isOpen() && m_impl->cursor.FetchFirstMember(ClassName(recordClass));
}

bool CQbase::fetchNextMember() { return m_impl->connection.isOpen() && m_impl->cursor.FetchNextMember(); }

bool CQbase::fetchNextRec() { return m_impl->connection.isOpen() && m_impl->cursor.FetchNextRecord(); }

bool CQbase::fetchEqualRec(const char* recordClass, const std::wstring& objectId) {
  return m_impl->FetchEqual(ClassName(recordClass), qbase::format::Utf16Bytes(objectId));
}

bool CQbase::fetchEqualRec(const char* recordClass, const char* objectIdUtf8) {
  return m_impl->FetchEqual(ClassName(recordClass), qbase::format::Utf16BytesOfUtf8(objectIdUtf8));
}

bool CQbase::getObjId(CWsz& objectId) {
  const qbase::format::RecordView* record = m_impl->cursor.current();
  if (record == nullptr) return false;
  objectId.assign(qbase::format::TextOfUtf16(record->objectId));
  return true;
}

bool CQbase::getWsz(short attribute, CWsz& value, int /*index: the whole value*/) {
  const auto* a = m_impl->Attribute(attribute, qbase::ValueType::Wsz);
  if (a == nullptr) return false;
  value.assign(qbase::format::TextValue(*a));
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

bool CQbase::getBinaryArray(short attribute, CByteBuffer& bytes, int& count) {
  const auto* a = m_impl->Attribute(attribute, qbase::ValueType::Bytes);
  if (a == nullptr || a->payload.size() > static_cast<std::size_t>(INT_MAX)) return false;
  bytes.assign(std::vector<unsigned char>(a->payload.begin(), a->payload.end()));
  count = static_cast<int>(a->payload.size());
  return true;
}
