#pragma once
// Byte arrays written as hex digits ({"hex": "0a1B..."}).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/pevo-catalog/recordsource/SourcePlace.h"

namespace pevo::catalog {

// Lower-case hex, two digits a byte.
std::string EncodeHex(std::span<const std::uint8_t> bytes);

// The bytes of hex digits of either case; refuses an odd count or a
// character that is no hex digit, naming `place`.
std::vector<std::uint8_t> DecodeHex(std::string_view digits, const SourcePlace& place);

}  // namespace pevo::catalog
