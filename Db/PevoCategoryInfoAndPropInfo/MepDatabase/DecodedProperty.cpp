#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/DecodedProperty.h"

#include <utility>

#include "Db/PevoCategoryInfoAndPropInfo/PevoPropertyInfo.h"
#include "schema/AllowedValues.h"
#include "schema/ParameterTypes.h"

namespace pevo {
namespace {

// Decoded is DecodedProperty or const DecodedProperty: the value lists are
// moved out of the one and copied from the other (std::move of a const
// value copies). Property is the interface, whose setters copy each text,
// or the add-in's record, which takes moved texts over; the texts are moved
// only where decoded is not kept (TakeTexts).
template <bool TakeTexts, class Decoded, class Property>
bool Apply(Decoded& decoded, Property& property, const std::vector<short>& allowedValues) {
  const auto text = [](auto& value) -> decltype(auto) {
    if constexpr (TakeTexts) return std::move(value);
    else return std::as_const(value);
  };
  property.SetId(text(decoded.id));
  if (decoded.mappedId) property.SetMappedId(text(*decoded.mappedId));
  if (decoded.standardCode) property.SetStandardCode(text(*decoded.standardCode));
  if (decoded.name) property.SetName(text(*decoded.name));
  if (decoded.groupName) property.SetGroupName(text(*decoded.groupName));
  if (decoded.desc) property.SetDesc(text(*decoded.desc));
  if (decoded.parameterType) property.SetParameterType(*decoded.parameterType);
  if (decoded.storageType) property.SetStorageType(*decoded.storageType);
  if (decoded.unitType) property.SetUnitType(*decoded.unitType);
  if (decoded.enumeration == DecodedProperty::Enumeration::Unreadable) return false;
  if (decoded.enumeration == DecodedProperty::Enumeration::None) return true;
  std::map<int, std::wstring> values = std::move(decoded.values);
  // The enumeration is narrowed before the property gets it, as the
  // property gives it back only as a copy.
  if (!allowedValues.empty()) NarrowToAllowed(property, values, allowedValues);
  property.SetEnumValueList(std::move(values));
  property.SetEnumValueStandardCodeList(std::move(decoded.valueCodes));
  return true;
}

}  // namespace

bool ApplyDecodedProperty(const DecodedProperty& decoded, IPevoPropertyInfo& property,
                          const std::vector<short>& allowedValues) {
  return Apply<false>(decoded, property, allowedValues);
}

bool ApplyDecodedProperty(DecodedProperty&& decoded, IPevoPropertyInfo& property,
                          const std::vector<short>& allowedValues) {
  return Apply<false>(decoded, property, allowedValues);
}

bool ApplyDecodedProperty(DecodedProperty&& decoded, PevoPropertyInfo& property) {
  return Apply<true>(decoded, property, {});
}

bool NarrowToAllowed(const IPevoPropertyInfo& property, std::map<int, std::wstring>& values,
                     const std::vector<short>& allowedValues) {
  const std::size_t count = values.size();
  schema::NarrowValueList(values, property.GetDisplayType() == schema::kValueListDisplayType, allowedValues);
  return values.size() != count;
}

}  // namespace pevo
