/*
 * Converts bytes to hex digits and back, high digit first; decoding takes both cases but encoding
 * writes lower case, so a round trip may change the case of the digits.
 */
#include "tools/pevo-catalog/recordsource/HexBytes.h"

namespace pevo::catalog {
namespace {

constexpr char kDigits[] = "0123456789abcdef";

// Gives -1 for a character that is no hex digit, which DecodeHex tests for before it combines the
// two values.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string EncodeHex(std::span<const std::uint8_t> bytes) {
  std::string digits;
  digits.reserve(bytes.size() * 2);
  for (const std::uint8_t byte : bytes) {
    digits += kDigits[byte >> 4];
    digits += kDigits[byte & 0x0F];
  }
  return digits;
}

std::vector<std::uint8_t> DecodeHex(std::string_view digits, const SourcePlace& place) {
  // An even count is what makes reading `digits[i + 1]` below stay in range.
  if (digits.size() % 2 != 0) place.Fail("expected an even number of hex digits, got " + std::to_string(digits.size()));
  std::vector<std::uint8_t> bytes;
  bytes.reserve(digits.size() / 2);
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    const int high = DigitValue(digits[i]);
    const int low = DigitValue(digits[i + 1]);
    // Names the first bad digit of the pair: "1g" at the start gives offset 1.
    if (high < 0 || low < 0) place.Fail("not a hex digit at offset " + std::to_string(high < 0 ? i : i + 1));
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

}  // namespace pevo::catalog
