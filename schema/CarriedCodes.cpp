/*
 * Packs the numbers of a property's value codes into bytes, in list order, as
 * ForEachCarriedValueNumber reads them back.
 */
#include "schema/CarriedCodes.h"

namespace pevo::schema {

std::vector<std::uint8_t> CarriedValueNumbers(const std::vector<ValueCode>& valueCodes) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(valueCodes.size() * kCarriedValueNumberWidth);
  for (const auto& [code, number] : valueCodes) {
    // Keeps the low 16 bits only: 300 gives bytes 2C 01, -1 gives FF FF.
    const auto word = static_cast<std::uint16_t>(number);
    bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(word >> 8));
  }
  return bytes;
}

}  // namespace pevo::schema
