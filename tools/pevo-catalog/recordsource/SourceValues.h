#pragma once
// Checked reading of the JSON values of a source document. Each function
// either returns the value in the wanted form or refuses it, naming the place.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/authoring/Suggestions.h"
#include "tools/pevo-catalog/recordsource/SourcePlace.h"

namespace pevo::catalog {

// A member that an object of the source may hold.
struct FieldRule {
  std::string_view name;
  bool required;
};

// Refuses anything but an object whose members are all named by `rules`
// (a range of values with `name` and `required`) and that holds every
// required one.
template <class Rules>
void ExpectFields(const nlohmann::json& value, const SourcePlace& place, const Rules& rules) {
  if (!value.is_object()) place.Fail("expected an object");
  for (const auto& [name, member] : value.items()) {
    const bool known =
        std::any_of(std::begin(rules), std::end(rules), [&](const auto& rule) { return rule.name == name; });
    if (!known) {
      std::vector<std::string> names;
      for (const auto& rule : rules) names.emplace_back(rule.name);
      place.Field(name).Fail("unknown field" + DidYouMean(name, names));
    }
  }
  for (const auto& rule : rules) {
    if (rule.required && !value.contains(rule.name))
      place.Fail("missing required field \"" + std::string(rule.name) + "\"");
  }
}

// Refuses anything but an array.
void ExpectArray(const nlohmann::json& value, const SourcePlace& place);

// A JSON string holding no U+0000, as UTF-8.
const std::string& ExpectText(const nlohmann::json& value, const SourcePlace& place);

// A JSON integer from `min` to `max` (max not negative).
std::int64_t ExpectInteger(const nlohmann::json& value, const SourcePlace& place, std::int64_t min, std::int64_t max);

}  // namespace pevo::catalog
