#pragma once
// Fixed-size entries packed without a header in a byte-array attribute, and
// the fields inside them. Every access stays within the bytes the store
// returned: the count is the whole entries only (trailing bytes ignored) and
// fields are read at fixed offsets inside an entry.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/qbase/CQbase.h"

namespace pevo {

class PackedEntries {
public:
  // Reads the attribute from the current record of qb; a failed read gives
  // no entries.
  PackedEntries(CQbase* qb, short attribute, std::size_t entrySize);

  // Number of whole entries.
  std::size_t count() const { return m_count; }
  // False when the store reports bytes but gives no data pointer.
  bool hasData() const { return m_bytes.data() != nullptr; }
  // Entry i (i < count(), hasData()).
  std::span<const unsigned char> entry(std::size_t i) const {
    return {m_bytes.data() + i * m_entrySize, m_entrySize};
  }

private:
  CByteBuffer m_bytes;
  std::size_t m_entrySize;
  std::size_t m_count = 0;
};

// A 16-bit little-endian field.
inline std::uint16_t LittleEndianWord(std::span<const unsigned char> field) {
  return static_cast<std::uint16_t>(field[0] | (field[1] << 8));
}

// A 16-bit little-endian field as a signed number (two's complement).
inline std::int16_t LittleEndianShort(std::span<const unsigned char> field) {
  return static_cast<std::int16_t>(LittleEndianWord(field));
}

// An 8-bit text field, which ends at its first NUL or at the field's end.
inline std::string_view TextField(std::span<const unsigned char> field) {
  const auto end = std::find(field.begin(), field.end(), static_cast<unsigned char>(0));
  return {reinterpret_cast<const char*>(field.data()), static_cast<std::size_t>(end - field.begin())};
}

// A copy of an 8-bit text field of Width bytes, terminated after its last
// byte, for a field that fills its width without a NUL.
template <std::size_t Width>
std::array<char, Width + 1> TerminatedCopy(std::span<const unsigned char> field) {
  std::array<char, Width + 1> copy{};
  std::copy_n(field.begin(), std::min(Width, field.size()), reinterpret_cast<unsigned char*>(copy.data()));
  return copy;
}

}  // namespace pevo
