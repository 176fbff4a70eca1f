// The holders that the store fills: CWsz, CWszArray, CByteBuffer.

#include "platform/qbase/CQbase.h"

#include <climits>

namespace {

// A size past INT_MAX is reported as INT_MAX, so that a length handed out as int does not turn
// negative.
int ClampedSize(std::size_t size) { return size > INT_MAX ? INT_MAX : static_cast<int>(size); }

}  // namespace

CWsz::CWsz() = default;
CWsz::~CWsz() = default;
CWsz::CWsz(const CWsz&) = default;
CWsz& CWsz::operator=(const CWsz&) = default;
int CWsz::len() const { return ClampedSize(m_text.size()); }
CWsz::operator const wchar_t*() const { return m_text.c_str(); }
void CWsz::assign(std::wstring text) { m_text = std::move(text); }

CWszArray::CWszArray() = default;
CWszArray::~CWszArray() = default;
int CWszArray::length() const { return ClampedSize(m_items.size()); }
// The negative test comes before the cast, which would turn -1 into a huge position. An index
// outside the list gives null, while an empty text gives a pointer to its terminator.
const wchar_t* CWszArray::wszAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_items.size()) return nullptr;
  return m_items[static_cast<std::size_t>(index)].c_str();
}
void CWszArray::reset() { m_items.clear(); }
void CWszArray::assign(std::vector<std::wstring> items) { m_items = std::move(items); }

CByteBuffer::CByteBuffer() = default;
CByteBuffer::~CByteBuffer() = default;
// vector::data may or may not be null for an empty vector; this returns null for it in either
// case, with a dataLen of 0.
const unsigned char* CByteBuffer::data() const { return m_bytes.empty() ? nullptr : m_bytes.data(); }
int CByteBuffer::dataLen() const { return ClampedSize(m_bytes.size()); }
void CByteBuffer::reset() { m_bytes.clear(); }
void CByteBuffer::assign(std::vector<unsigned char> bytes) { m_bytes = std::move(bytes); }
