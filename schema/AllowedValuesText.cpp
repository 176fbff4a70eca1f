/*
 * Renders value numbers as the semicolon-separated text that ParseAllowedValues reads back
 * unchanged, duplicates included.
 */
#include "schema/AllowedValues.h"

namespace pevo::schema {

std::string AllowedValuesText(std::span<const std::int16_t> numbers) {
  std::string text;
  for (const std::int16_t number : numbers) {
    if (!text.empty()) text += ';';
    text += std::to_string(number);
  }
  return text;
}

}  // namespace pevo::schema
