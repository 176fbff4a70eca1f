/*
 * Reads the numbers out of an allowed-values text, and works out which of a property's values a
 * list of numbers leaves in effect. The first step throws at the first bad item; the second
 * refuses nothing and hands the choice of whether to filter to the schema's narrowing rule.
 */
#include "tools/pevo-catalog/authoring/AllowedValues.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

#include "schema/AllowedValues.h"
#include "schema/ParameterTypes.h"
#include "tools/pevo-catalog/authoring/JsonFields.h"

namespace pevo::catalog::authoring {
namespace {

// `item` as a 16-bit number: an optional "-" and at most five digits.
std::optional<std::int16_t> ParseNumber(std::string_view item) {
  // Reads the first character, so `item` must not be empty.
  const bool negative = item[0] == '-';
  const std::string digits(item.substr(negative ? 1 : 0));
  // The cap of five digits keeps std::stol in range: "40000" passes here and is refused by the
  // 16-bit check below.
  if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const long number = (negative ? -1 : 1) * std::stol(digits);
  if (number < -32768 || number > 32767) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(number);
}

}  // namespace

std::vector<std::int16_t> ParseAllowedValuesText(const std::string& text, const std::string& place) {
  std::vector<std::int16_t> numbers;
  schema::ForEachAllowedValueItem(text, [&](std::string_view item) {
    const auto number = ParseNumber(item);
    if (!number) {
      Refuse(place, "cannot be written in the authoring form: allowed value " + Quoted(item) +
                        " is not a 16-bit decimal number");
    }
    numbers.push_back(*number);
  });
  return numbers;
}

std::vector<std::int16_t> EffectiveAllowedValues(const std::vector<std::int16_t>& items, const PropertyDef& property) {
  const bool valueList = property.parameterType == schema::kValueListType;
  const auto hasValue = [&](std::int16_t number) { return property.HasValue(number); };
  const std::set<std::int16_t> distinct(items.begin(), items.end());
  // A repeated number makes `distinct` the smaller of the two, so {3, 3, 5} is no plain selection
  // even when 3 and 5 are both values. An empty list of a value-list property is one, and is
  // returned empty.
  const bool plainSelection =
      valueList && distinct.size() == items.size() && std::all_of(items.begin(), items.end(), hasValue);
  if (plainSelection) {
    return items;
  }
  std::vector<std::int16_t> narrowed;
  if (!schema::NarrowsValueList(valueList, property.values.size(), items, hasValue)) {
    return narrowed;
  }
  // Keeps the order of first appearance.
  for (const std::int16_t number : items) {
    if (hasValue(number) && std::find(narrowed.begin(), narrowed.end(), number) == narrowed.end()) {
      narrowed.push_back(number);
    }
  }
  return narrowed;
}

}  // namespace pevo::catalog::authoring
