/*
 * Reads a semicolon-separated list of numbers and cuts a value map down to the numbers listed.
 */
#include "bench/queries/ValueListNarrowing.h"

#include <cctype>

namespace pevo::bench {

namespace {

short ParseItem(std::string_view item) {
  std::size_t at = 0;
  while (at < item.size() && std::isspace(static_cast<unsigned char>(item[at])) != 0) ++at;
  bool negative = false;
  if (at < item.size() && (item[at] == '+' || item[at] == '-')) negative = item[at++] == '-';
  long long value = 0;
  // The mask prevents overflow on long digit strings and leaves the low 16 bits intact: "70000"
  // ends as 4464. Reading stops at the first non-digit, so "12a" gives 12 and "x" gives 0.
  for (; at < item.size() && item[at] >= '0' && item[at] <= '9'; ++at)
    value = (value * 10 + (item[at] - '0')) & 0xFFFFFFFFll;
  if (negative) value = -value;
  return static_cast<short>(static_cast<unsigned short>(static_cast<unsigned long long>(value) & 0xFFFFu));
}

}  // namespace

std::vector<short> ParseAllowedValues(std::string_view text) {
  std::vector<short> items;
  while (!text.empty()) {
    const auto end = text.find(';');
    const auto item = text.substr(0, end);
    if (!item.empty()) items.push_back(ParseItem(item));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return items;
}

void NarrowValueList(std::map<int, std::wstring>& values, bool isValueList,
                     const std::vector<short>& allowed) {
  // Duplicates count here: "1;1;1" against three values leaves the map whole.
  if (allowed.empty() || !isValueList || allowed.size() >= values.size()) return;
  std::map<int, std::wstring> narrowed;
  for (const short item : allowed) {
    const auto found = values.find(item);
    if (found != values.end()) narrowed.try_emplace(item, found->second);
  }
  // With no match the map stays as it was rather than becoming empty.
  if (!narrowed.empty()) values = std::move(narrowed);
}

}  // namespace pevo::bench
