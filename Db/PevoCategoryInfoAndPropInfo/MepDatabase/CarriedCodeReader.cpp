#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/CarriedCodeReader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "schema/CarriedCodes.h"
#include "schema/CatalogSchema.h"

namespace pevo {
namespace {

// The value codes the record carries, in text order; nothing when only one
// of the two lists is there or they differ in length. Each code is decoded
// once, into the codes' one run of texts.
std::optional<ValueTexts> CarriedValueCodes(CQbase& qb) {
  std::wstring codes;
  std::vector<std::size_t> lengths;
  std::vector<unsigned char> numbers;
  const bool hasCodes = qb.getJoinedTextList(schema::kAttrCarriedValueCodes, codes, lengths);
  const bool hasNumbers = qb.getBytes(schema::kAttrCarriedValueNumbers, numbers);
  if (!hasCodes && !hasNumbers) return ValueTexts{};
  if (!hasCodes || !hasNumbers) return std::nullopt;
  ValueTexts valueCodes;
  valueCodes.Reserve(lengths.size(), codes.size());
  std::size_t at = 0;
  const bool paired = schema::ForEachCarriedValueNumber(lengths.size(), numbers, [&](std::size_t i, short number) {
    const auto code = codes.begin() + static_cast<std::ptrdiff_t>(at);
    valueCodes.Add(number, code, code + static_cast<std::ptrdiff_t>(lengths[i]));
    at += lengths[i];
  });
  if (!paired) return std::nullopt;
  valueCodes.FinishByText();  // the first of a code stays
  return valueCodes;
}

}  // namespace

bool ReadCarriedCodes(CQbase& qb, DecodedProperty& property, bool withValueCodes) {
  short carried = 0;
  if (!qb.getShort(schema::kAttrCarriedCodes, carried) || carried != schema::kCarriesCodes) return false;
  std::optional<ValueTexts> valueCodes;
  if (withValueCodes && !(valueCodes = CarriedValueCodes(qb))) return false;
  std::wstring text;
  if (qb.getText(schema::kAttrCarriedMappedName, text)) property.mappedId = std::move(text);
  if (qb.getText(schema::kAttrCarriedStandardCode, text)) property.standardCode = std::move(text);
  if (valueCodes) property.valueCodes = std::move(*valueCodes);
  return true;
}

}  // namespace pevo
