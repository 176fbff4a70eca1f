#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/CarriedCodeReader.h"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "schema/CarriedCodes.h"
#include "schema/CatalogSchema.h"

namespace pevo {
namespace {

// The value codes the record carries; nothing when only one of the two
// lists is there or they differ in length.
std::optional<std::map<std::wstring, int>> CarriedValueCodes(CQbase& qb) {
  std::vector<std::wstring> codes;
  CByteBuffer numbers;
  int count = 0;
  const bool hasCodes = qb.getTextList(schema::kAttrCarriedValueCodes, codes);
  const bool hasNumbers = qb.getBinaryArray(schema::kAttrCarriedValueNumbers, numbers, count);
  if (!hasCodes && !hasNumbers) return std::map<std::wstring, int>{};
  if (!hasCodes || !hasNumbers || numbers.dataLen() < 0) return std::nullopt;
  const std::span<const std::uint8_t> bytes(numbers.data(), static_cast<std::size_t>(numbers.dataLen()));
  // Each code is decoded once and moved into the map's key.
  return schema::PairCarriedValueCodes(
      codes.size(), [&codes](std::size_t i) { return std::move(codes[i]); }, bytes);
}

}  // namespace

bool ReadCarriedCodes(CQbase& qb, DecodedProperty& property, bool withValueCodes) {
  short carried = 0;
  if (!qb.getShort(schema::kAttrCarriedCodes, carried) || carried != schema::kCarriesCodes) return false;
  std::optional<std::map<std::wstring, int>> valueCodes;
  if (withValueCodes && !(valueCodes = CarriedValueCodes(qb))) return false;
  std::wstring text;
  if (qb.getText(schema::kAttrCarriedMappedName, text)) property.mappedId = std::move(text);
  if (qb.getText(schema::kAttrCarriedStandardCode, text)) property.standardCode = std::move(text);
  if (valueCodes) property.valueCodes = std::move(*valueCodes);
  return true;
}

}  // namespace pevo
