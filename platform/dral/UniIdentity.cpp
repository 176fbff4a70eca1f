/*
 * Stores a GUID as sixteen bytes and prints it in the usual dashed form. The constructor writes
 * the three integer fields low byte first by shifting, so the layout is the same on every
 * processor, and the text form undoes that order through an index table.
 */
#include "platform/dral/UniIdentity.h"

namespace dral {

UniIdentity::UniIdentity(std::uint32_t data1, std::uint16_t data2, std::uint16_t data3,
                         const std::array<std::uint8_t, 8>& data4) noexcept {
  // 0x5f1d2a40 is stored as 40 2a 1d 5f.
  for (int i = 0; i < 4; ++i) m_bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(data1 >> (8 * i));
  for (int i = 0; i < 2; ++i) {
    m_bytes[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(data2 >> (8 * i));
    m_bytes[static_cast<std::size_t>(6 + i)] = static_cast<std::uint8_t>(data3 >> (8 * i));
  }
  for (std::size_t i = 0; i < 8; ++i) m_bytes[8 + i] = data4[i];
}

UniIdentity::~UniIdentity() = default;

std::wstring UniIdentity::ToString() const {
  static constexpr wchar_t kHex[] = L"0123456789abcdef";
  // Display order: data1..data3 most significant byte first, data4 as is.
  static constexpr std::size_t kOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  std::wstring text;
  for (std::size_t i = 0; i < 16; ++i) {
    // The dashes come before display positions 4, 6, 8 and 10, giving groups of 8, 4, 4, 4 and 12
    // digits.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += L'-';
    const std::uint8_t byte = m_bytes[kOrder[i]];
    text += kHex[byte >> 4];
    text += kHex[byte & 0x0F];
  }
  return text;
}

}  // namespace dral
