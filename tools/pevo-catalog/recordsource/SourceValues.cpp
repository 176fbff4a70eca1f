/*
 * Checks the kind of a JSON value before reading it, and leaves through SourcePlace::Fail, which
 * throws, when the kind or range is wrong.
 */
#include "tools/pevo-catalog/recordsource/SourceValues.h"

namespace pevo::catalog {

void ExpectArray(const nlohmann::json& value, const SourcePlace& place) {
  if (!value.is_array()) place.Fail("expected an array");
}

const std::string& ExpectText(const nlohmann::json& value, const SourcePlace& place) {
  if (!value.is_string()) place.Fail("expected a string");
  // The reference points into `value`, so it is good only as long as that JSON value lives
  // unchanged.
  const auto& text = value.get_ref<const std::string&>();
  if (text.find('\0') != std::string::npos) place.Fail("text contains U+0000");
  return text;
}

std::int64_t ExpectInteger(const nlohmann::json& value, const SourcePlace& place, std::int64_t min, std::int64_t max) {
  const auto refuse = [&]() {
    place.Fail("expected an integer from " + std::to_string(min) + " to " + std::to_string(max));
  };
  // Unsigned JSON integers beyond the signed range must not wrap below.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) refuse();
  // This holds for signed and unsigned integers alike, while 3.0 is a floating-point number and is
  // refused.
  if (!value.is_number_integer()) refuse();
  const auto number = value.get<std::int64_t>();
  if (number < min || number > max) refuse();
  return number;
}

}  // namespace pevo::catalog
