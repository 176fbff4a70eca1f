#include "schema/AllowedValues.h"

#include <limits>
#include <optional>

namespace pevo::schema {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One item read as strtol base 10 reads it; nothing when it has no digit
// where the number should start or lies outside the 32-bit range.
std::optional<std::int32_t> ParseItem(std::string_view item) {
  std::size_t i = 0;
  while (i < item.size() && IsSpace(item[i])) ++i;
  bool negative = false;
  if (i < item.size() && (item[i] == '+' || item[i] == '-')) negative = item[i++] == '-';
  if (i == item.size() || !IsDigit(item[i])) return std::nullopt;
  // Magnitudes beyond the 32-bit range are refused, so accumulation stops
  // there rather than overflowing.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; i < item.size() && IsDigit(item[i]); ++i) {
    magnitude = magnitude * 10 + (item[i] - '0');
    if (magnitude > kLimit) return std::nullopt;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

short LowSixteenBits(std::int32_t value) {
  return static_cast<short>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value)));
}

}  // namespace

std::vector<short> ParseAllowedValues(std::string_view text) {
  std::vector<short> values;
  ParseAllowedValues(text, values);
  return values;
}

void ParseAllowedValues(std::string_view text, std::vector<short>& values) {
  values.clear();
  ForEachAllowedValueItem(text, [&](std::string_view item) {
    if (const auto value = ParseItem(item)) values.push_back(LowSixteenBits(*value));
  });
}

}  // namespace pevo::schema
