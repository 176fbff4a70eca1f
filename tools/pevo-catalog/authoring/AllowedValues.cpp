#include "tools/pevo-catalog/authoring/AllowedValues.h"

#include <set>

#include "tools/pevo-catalog/authoring/JsonFields.h"
#include "tools/pevo-catalog/authoring/ParameterTypes.h"

namespace pevo::catalog::authoring {
namespace {

// `item` as a 16-bit number: an optional "-" and at most five digits.
std::optional<std::int16_t> ParseNumber(const std::string& item) {
  const bool negative = item[0] == '-';
  const std::string digits = item.substr(negative ? 1 : 0);
  if (digits.empty() || digits.size() > 5 ||
      digits.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const long number = (negative ? -1 : 1) * std::stol(digits);
  if (number < -32768 || number > 32767) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(number);
}

}  // namespace

std::string AllowedValuesText(const std::vector<std::int16_t>& allowed) {
  std::string text;
  for (const std::int16_t number : allowed) {
    if (!text.empty()) {
      text += ';';
    }
    text += std::to_string(number);
  }
  return text;
}

std::vector<std::int16_t> ParseAllowedValuesText(const std::string& text,
                                                 const std::string& place) {
  std::vector<std::int16_t> numbers;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(';', start), text.size());
    const std::string item = text.substr(start, end - start);
    start = end + 1;
    if (item.empty()) {
      continue;
    }
    const auto number = ParseNumber(item);
    if (!number) {
      Refuse(place, "cannot be written in the authoring form: allowed value " + Quoted(item) +
                        " is not a 16-bit decimal number");
    }
    numbers.push_back(*number);
  }
  return numbers;
}

std::vector<std::int16_t> EffectiveAllowedValues(const std::vector<std::int16_t>& items,
                                                 const PropertyDef& property) {
  const bool valueList = property.parameterType == kValueListType;
  const std::set<std::int16_t> distinct(items.begin(), items.end());
  const bool plainSelection =
      valueList && distinct.size() == items.size() &&
      std::all_of(items.begin(), items.end(),
                  [&](std::int16_t number) { return property.HasValue(number); });
  if (plainSelection) {
    return items;
  }
  // The reader narrows a value list only when fewer items than values are
  // given, and then to the values that the items name.
  std::vector<std::int16_t> narrowed;
  if (!valueList || items.size() >= property.values.size()) {
    return narrowed;
  }
  for (const std::int16_t number : items) {
    if (property.HasValue(number) &&
        std::find(narrowed.begin(), narrowed.end(), number) == narrowed.end()) {
      narrowed.push_back(number);
    }
  }
  return narrowed;
}

}  // namespace pevo::catalog::authoring
