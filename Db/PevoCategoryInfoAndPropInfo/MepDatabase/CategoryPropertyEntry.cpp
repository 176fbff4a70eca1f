#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/CategoryPropertyEntry.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/PackedEntries.h"

namespace pevo {
namespace {

constexpr std::size_t kAllowedOffset = CategoryPropertyEntry::kIdWidth;
constexpr std::size_t kInstanceOffset = kAllowedOffset + CategoryPropertyEntry::kAllowedWidth;
constexpr std::size_t kVisibleOffset = kInstanceOffset + 2;
constexpr std::size_t kEditableOffset = kVisibleOffset + 2;
constexpr std::size_t kNonBasicOffset = kEditableOffset + 2;
static_assert(kNonBasicOffset + 2 == CategoryPropertyEntry::kSize);

// Display type of a value-list parameter.
constexpr short kValueListDisplayType = 16;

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

CategoryPropertyEntry DecodeCategoryPropertyEntry(std::span<const unsigned char> entry) {
  CategoryPropertyEntry decoded;
  decoded.propertyId = TerminatedCopy<CategoryPropertyEntry::kIdWidth>(entry.first(CategoryPropertyEntry::kIdWidth));
  const auto allowed = TerminatedCopy<CategoryPropertyEntry::kAllowedWidth>(
      entry.subspan(kAllowedOffset, CategoryPropertyEntry::kAllowedWidth));
  decoded.allowedValues = ParseAllowedValues(allowed.data());
  decoded.instance = LittleEndianWord(entry.subspan(kInstanceOffset, 2)) != 0;
  decoded.visible = LittleEndianWord(entry.subspan(kVisibleOffset, 2)) != 0;
  decoded.editable = LittleEndianWord(entry.subspan(kEditableOffset, 2)) != 0;
  decoded.basic = LittleEndianWord(entry.subspan(kNonBasicOffset, 2)) == 0;
  return decoded;
}

std::vector<short> ParseAllowedValues(std::string_view text) {
  std::vector<short> values;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) {
      if (const auto value = ParseItem(text.substr(start, end - start))) values.push_back(LowSixteenBits(*value));
    }
    start = end + 1;
  }
  return values;
}

void NarrowValueList(const IPevoPropertyInfo& property, std::map<int, std::wstring>& enumeration,
                     const std::vector<short>& allowedValues) {
  if (allowedValues.empty() || property.GetDisplayType() != kValueListDisplayType ||
      allowedValues.size() >= enumeration.size())
    return;
  const auto allowed = [&](const auto& entry) {
    return std::find(allowedValues.begin(), allowedValues.end(), entry.first) != allowedValues.end();
  };
  if (std::none_of(enumeration.begin(), enumeration.end(), allowed)) return;
  std::erase_if(enumeration, [&](const auto& entry) { return !allowed(entry); });
}

}  // namespace pevo
