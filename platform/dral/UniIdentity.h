#pragma once
// A 128-bit identity value (a GUID): equal when all 128 bits are equal.

#include <array>
#include <cstdint>
#include <string>

#include "platform/dral/DralExport.h"

namespace dral {

class DRAL_API UniIdentity {
public:
  // The all-zero identity.
  UniIdentity() noexcept = default;
  // The identity of a GUID written as data1-data2-data3-data4.
  UniIdentity(std::uint32_t data1, std::uint16_t data2, std::uint16_t data3,
              const std::array<std::uint8_t, 8>& data4) noexcept;
  UniIdentity(const UniIdentity&) noexcept = default;
  UniIdentity(UniIdentity&&) noexcept = default;
  UniIdentity& operator=(const UniIdentity&) noexcept = default;
  UniIdentity& operator=(UniIdentity&&) noexcept = default;
  virtual ~UniIdentity();

  // The 16 bytes in GUID byte order (data1 to data3 little-endian).
  const std::array<std::uint8_t, 16>& Bytes() const noexcept { return m_bytes; }
  // Text form "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", lower case.
  std::wstring ToString() const;

  bool operator==(const UniIdentity& other) const noexcept { return m_bytes == other.m_bytes; }
  bool operator!=(const UniIdentity& other) const noexcept { return !(*this == other); }

private:
  std::array<std::uint8_t, 16> m_bytes{};
};

}  // namespace dral
