/*
 * Reads typed values out of JSON and throws a SourceError naming the place as soon as one has the
 * wrong shape. ObjectFields does this for the members of one object and remembers each key it was
 * asked for. The check for unknown fields compares the object with those keys, so it belongs after
 * all the reads.
 */
#include "tools/pevo-catalog/authoring/JsonFields.h"

#include <limits>
#include <vector>

#include "tools/pevo-catalog/authoring/Suggestions.h"
#include "tools/pevo-catalog/authoring/SourceError.h"

namespace pevo::catalog::authoring {

void Refuse(const std::string& place, const std::string& message) { throw SourceError(place, message); }

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted.append(text);
  quoted += '"';
  return quoted;
}

// An empty place stands for the document itself, so its fields are named without a leading dot.
std::string FieldPlace(const std::string& place, std::string_view key) {
  std::string result = place;
  if (!result.empty()) {
    result += '.';
  }
  result.append(key);
  return result;
}

std::string ElementPlace(const std::string& place, std::size_t index) {
  return place + "[" + std::to_string(index) + "]";
}

std::string ExpectString(const nlohmann::json& value, const std::string& place) {
  if (!value.is_string()) {
    Refuse(place, "expected a string");
  }
  std::string text = value.get<std::string>();
  if (text.find('\0') != std::string::npos) {
    Refuse(place, "a text must not contain U+0000");
  }
  return text;
}

std::int16_t ExpectShort(const nlohmann::json& value, const std::string& place) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int16_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int16_t>::max();
  bool inRange = false;
  std::int64_t number = 0;
  // Tested first because is_number_integer() is also true for unsigned numbers. Read as signed,
  // 18446744073709551615 would become -1 and pass the range test. A number such as 1.0 is a float,
  // enters neither branch and is refused.
  if (value.is_number_unsigned()) {
    const auto unsignedNumber = value.get<std::uint64_t>();
    inRange = unsignedNumber <= static_cast<std::uint64_t>(kMax);
    number = inRange ? static_cast<std::int64_t>(unsignedNumber) : 0;
  } else if (value.is_number_integer()) {
    number = value.get<std::int64_t>();
    inRange = number >= kMin && number <= kMax;
  }
  if (!inRange) {
    Refuse(place, "expected an integer from -32768 to 32767");
  }
  return static_cast<std::int16_t>(number);
}

bool ExpectBool(const nlohmann::json& value, const std::string& place) {
  if (!value.is_boolean()) {
    Refuse(place, "expected true or false");
  }
  return value.get<bool>();
}

const nlohmann::json& ExpectArray(const nlohmann::json& value, const std::string& place) {
  if (!value.is_array()) {
    Refuse(place, "expected an array");
  }
  return value;
}

ObjectFields::ObjectFields(const nlohmann::json& value, std::string place) : object_(value), place_(std::move(place)) {
  // Uses place_ from here on, as `place` has been moved from.
  if (!object_.is_object()) {
    Refuse(place_, "expected an object");
  }
}

const nlohmann::json* ObjectFields::Find(std::string_view key) {
  // The key is recorded even when the object lacks it, so optional fields that were left out can
  // still be suggested for a misspelt one.
  known_.emplace(key);
  const auto found = object_.find(key);
  return found == object_.end() ? nullptr : &*found;
}

const nlohmann::json& ObjectFields::Require(std::string_view key) {
  const nlohmann::json* value = Find(key);
  if (value == nullptr) {
    // Placed at the object, since the missing field has no place of its own.
    Refuse(place_, "missing field " + Quoted(key));
  }
  return *value;
}

// Only an absent field gives nullopt. A JSON null is a present value, and ExpectString refuses it.
std::optional<std::string> ObjectFields::OptionalString(std::string_view key) {
  const nlohmann::json* value = Find(key);
  if (value == nullptr) {
    return std::nullopt;
  }
  return ExpectString(*value, PlaceOf(key));
}

// Leaving the field out is accepted, while writing it as "" is refused.
std::optional<std::string> ObjectFields::OptionalNonEmptyString(std::string_view key) {
  auto text = OptionalString(key);
  if (text && text->empty()) {
    Refuse(PlaceOf(key), "must not be empty");
  }
  return text;
}

std::string ObjectFields::RequiredString(std::string_view key) { return ExpectString(Require(key), PlaceOf(key)); }

std::string ObjectFields::RequiredNonEmptyString(std::string_view key) {
  std::string text = RequiredString(key);
  if (text.empty()) {
    Refuse(PlaceOf(key), "must not be empty");
  }
  return text;
}

std::optional<std::int16_t> ObjectFields::OptionalShort(std::string_view key) {
  const nlohmann::json* value = Find(key);
  if (value == nullptr) {
    return std::nullopt;
  }
  return ExpectShort(*value, PlaceOf(key));
}

std::int16_t ObjectFields::RequiredShort(std::string_view key) { return ExpectShort(Require(key), PlaceOf(key)); }

// The fallback covers an absent field only; 0, 1, null or the text "true" are refused rather than
// converted.
bool ObjectFields::BoolOr(std::string_view key, bool fallback) {
  const nlohmann::json* value = Find(key);
  return value == nullptr ? fallback : ExpectBool(*value, PlaceOf(key));
}

// Null means the field is absent, which callers can tell from an empty array.
const nlohmann::json* ObjectFields::OptionalArray(std::string_view key) {
  const nlohmann::json* value = Find(key);
  if (value != nullptr) {
    ExpectArray(*value, PlaceOf(key));
  }
  return value;
}

// Call it once every field the form knows has been looked up: a valid key not yet asked for would
// be reported as unknown.
void ObjectFields::ReportUnknownFields(Diagnostics& sink) const {
  const std::vector<std::string> known(known_.begin(), known_.end());
  for (const auto& member : object_.items()) {
    if (known_.find(member.key()) == known_.end()) {
      sink.Error(place_, "unknown field " + Quoted(member.key()) + DidYouMean(member.key(), known));
    }
  }
}

// Goes through a local sink so that the exception carries the unknown fields together instead of
// stopping at the first.
void ObjectFields::RefuseUnknownFields() const {
  Diagnostics sink;
  ReportUnknownFields(sink);
  sink.ThrowIfErrors();
}

}  // namespace pevo::catalog::authoring
