#pragma once
// Typed reading of JSON documents for the authoring source: every value is
// checked for its type, and every refusal names the place in the document
// ("disciplines[0].categories[2]: missing field \"code\"").

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/authoring/Diagnostics.h"

namespace pevo::catalog::authoring {

// Throws SourceError with the message "PLACE: MESSAGE" (or MESSAGE alone
// when the place is the document itself).
[[noreturn]] void Refuse(const std::string& place, const std::string& message);

// `text` in double quotes, as messages quote names and codes.
std::string Quoted(std::string_view text);

// The place of member `key` of the object at `place`.
std::string FieldPlace(const std::string& place, std::string_view key);

// The place of element `index` of the array at `place`.
std::string ElementPlace(const std::string& place, std::size_t index);

// `value` as a string without U+0000; refused otherwise.
std::string ExpectString(const nlohmann::json& value, const std::string& place);

// `value` as an integer from -32768 to 32767; refused otherwise.
std::int16_t ExpectShort(const nlohmann::json& value, const std::string& place);

// `value` as true or false; refused otherwise.
bool ExpectBool(const nlohmann::json& value, const std::string& place);

// Checks that `value` is an array; refused otherwise.
const nlohmann::json& ExpectArray(const nlohmann::json& value, const std::string& place);

// Sets member `key` of `object` to the value `value` holds, if any.
template <typename T>
void SetIfPresent(nlohmann::json& object, const std::string& key, const std::optional<T>& value) {
  if (value) {
    object[key] = *value;
  }
}

// Reads the members of one JSON object by name and type. The members that
// were never asked for are refused by RefuseUnknownFields.
class ObjectFields {
public:
  // Refuses `value` when it is not an object.
  ObjectFields(const nlohmann::json& value, std::string place);

  // The place of the object.
  const std::string& place() const { return place_; }

  // The place of member `key`.
  std::string PlaceOf(std::string_view key) const { return FieldPlace(place_, key); }

  // Member `key` as it stands, or null when absent.
  const nlohmann::json* Find(std::string_view key);

  // Member `key` as it stands; refused when absent.
  const nlohmann::json& Require(std::string_view key);

  // A string member; the Required forms refuse its absence, the NonEmpty
  // forms an empty string.
  std::optional<std::string> OptionalString(std::string_view key);
  std::optional<std::string> OptionalNonEmptyString(std::string_view key);
  std::string RequiredString(std::string_view key);
  std::string RequiredNonEmptyString(std::string_view key);

  // A 16-bit integer member.
  std::optional<std::int16_t> OptionalShort(std::string_view key);
  std::int16_t RequiredShort(std::string_view key);

  // A boolean member, `fallback` when absent.
  bool BoolOr(std::string_view key, bool fallback);

  // An array member; null when absent.
  const nlohmann::json* OptionalArray(std::string_view key);

  // Reports each member that no call above asked for, with the asked-for
  // name nearest to it.
  void ReportUnknownFields(Diagnostics& sink) const;

  // Refuses the first member that no call above asked for.
  void RefuseUnknownFields() const;

private:
  const nlohmann::json& object_;
  std::string place_;
  std::set<std::string, std::less<>> known_;
};

}  // namespace pevo::catalog::authoring
