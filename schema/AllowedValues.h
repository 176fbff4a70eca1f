#pragma once
// The allowed values of a category's property entry: the numbers of the
// value-list values that the category offers, kept as one text of items
// separated by ";" ("3;1;7"), and how they narrow the property's value list
// in that category.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pevo::schema {

// Calls `visit(item)` for each item of an allowed-values text in text
// order: the pieces between ";", empty pieces (leading, trailing or repeated
// ";") skipped.
template <class Visit>
void ForEachAllowedValueItem(std::string_view text, Visit visit) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find(';', start), text.size());
    if (end > start) visit(text.substr(start, end - start));
    start = end + 1;
  }
}

// The numbers that a reader takes from an allowed-values text, in text
// order, duplicates kept. Each item is read as strtol reads base 10: leading
// white space, one sign, then digits up to the first non-digit. An item with
// no digit there, or whose number lies outside the 32-bit range, gives no
// number; every other item keeps the low 16 bits of its number.
std::vector<short> ParseAllowedValues(std::string_view text);
// The same into values, replacing what it held (a reader that parses many
// entries keeps one vector for all).
void ParseAllowedValues(std::string_view text, std::vector<short>& values);

// The text form of `numbers`: decimal, separated by ";" ("3;1").
std::string AllowedValuesText(std::span<const std::int16_t> numbers);

// True when `allowed` narrows a property's value list of `valueCount`
// values: the property is a value list, there are fewer allowed items than
// values (duplicates counted), and at least one item names a value
// (`hasValue(number)`). The list then keeps the values that the items name;
// otherwise it stays whole.
template <class HasValue>
bool NarrowsValueList(bool isValueList, std::size_t valueCount, const std::vector<short>& allowed, HasValue hasValue) {
  return isValueList && !allowed.empty() && allowed.size() < valueCount &&
         std::any_of(allowed.begin(), allowed.end(), hasValue);
}

// Narrows `values`, a map from value number to value, as NarrowsValueList
// says.
//
// Both take the numbers as the vector the callers hold, not as a span: in a
// debug build, making a span of a vector exports the standard library's
// range access objects from the add-in, and a store library that binds to
// them pins the add-in in memory after its host unloads it.
template <class ValueMap>
void NarrowValueList(ValueMap& values, bool isValueList, const std::vector<short>& allowed) {
  const auto named = [&](const auto& value) {
    return std::find(allowed.begin(), allowed.end(), value.first) != allowed.end();
  };
  const auto hasValue = [&](short number) { return values.contains(number); };
  if (!NarrowsValueList(isValueList, values.size(), allowed, hasValue)) return;
  for (auto value = values.begin(); value != values.end();)
    value = named(*value) ? std::next(value) : values.erase(value);
}

}  // namespace pevo::schema
