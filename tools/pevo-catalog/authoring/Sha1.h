#pragma once
// SHA-1 (FIPS 180-4) of a byte string. Used only to derive name-based
// identifiers; it is not meant to protect anything.

#include <array>
#include <cstdint>
#include <string_view>

namespace pevo::catalog {

// The 20-byte SHA-1 digest of the bytes of `data`.
std::array<std::uint8_t, 20> Sha1(std::string_view data);

}  // namespace pevo::catalog
