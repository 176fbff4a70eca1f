#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/DecodedProperty.h"

#include <utility>

#include "Db/PevoCategoryInfoAndPropInfo/PevoPropertyInfo.h"
#include "schema/AllowedValues.h"
#include "schema/ParameterTypes.h"

namespace pevo {
namespace {

// The attributes that are no texts: the parameter type (a type name the
// property turns into its identity), storage and unit types.
void SetPlainAttributes(const DecodedProperty& decoded, IPevoPropertyInfo& property) {
  if (decoded.parameterType) property.SetParameterType(*decoded.parameterType);
  if (decoded.storageType) property.SetStorageType(*decoded.storageType);
  if (decoded.unitType) property.SetUnitType(*decoded.unitType);
}

// Decoded is DecodedProperty or const DecodedProperty: the value lists are
// moved out of the one and copied from the other (std::move of a const
// value copies).
template <class Decoded>
bool Apply(Decoded& decoded, IPevoPropertyInfo& property, const std::vector<short>& allowedValues) {
  property.SetId(decoded.id);
  if (decoded.mappedId) property.SetMappedId(*decoded.mappedId);
  if (decoded.standardCode) property.SetStandardCode(*decoded.standardCode);
  if (decoded.name) property.SetName(*decoded.name);
  if (decoded.groupName) property.SetGroupName(*decoded.groupName);
  if (decoded.desc) property.SetDesc(*decoded.desc);
  SetPlainAttributes(decoded, property);
  if (decoded.enumeration == DecodedProperty::Enumeration::Unreadable) return false;
  if (decoded.enumeration == DecodedProperty::Enumeration::None) return true;
  std::map<int, std::wstring> values = decoded.values.ToMap();
  // The enumeration is narrowed before the property gets it, as the
  // property gives it back only as a copy.
  if (!allowedValues.empty()) NarrowToAllowed(property, values, allowedValues);
  property.SetEnumValueList(std::move(values));
  property.SetEnumValueStandardCodeList(decoded.valueCodes.ToCodeMap());
  return true;
}

}  // namespace

bool ApplyDecodedProperty(const DecodedProperty& decoded, IPevoPropertyInfo& property,
                          const std::vector<short>& allowedValues) {
  return Apply(decoded, property, allowedValues);
}

bool ApplyDecodedProperty(DecodedProperty&& decoded, IPevoPropertyInfo& property,
                          const std::vector<short>& allowedValues) {
  return Apply(decoded, property, allowedValues);
}

bool ApplyDecodedProperty(DecodedProperty&& decoded, PevoPropertyInfo& property) {
  SetPlainAttributes(decoded, property);
  const bool unreadable = decoded.enumeration == DecodedProperty::Enumeration::Unreadable;
  if (unreadable) {
    decoded.values = {};
    decoded.valueCodes = {};
  }
  // Absent texts, and the lists of an enumeration of None (empty), leave
  // the fields empty, as the record's defaults are.
  const auto take = [](std::optional<std::wstring>& text) { return text ? std::move(*text) : std::wstring(); };
  property.SetTexts({std::move(decoded.id), take(decoded.mappedId), take(decoded.standardCode), take(decoded.name),
                     take(decoded.groupName), take(decoded.desc), std::move(decoded.values),
                     std::move(decoded.valueCodes)});
  return !unreadable;
}

bool NarrowToAllowed(const IPevoPropertyInfo& property, std::map<int, std::wstring>& values,
                     const std::vector<short>& allowedValues) {
  const std::size_t count = values.size();
  schema::NarrowValueList(values, property.GetDisplayType() == schema::kValueListDisplayType, allowedValues);
  return values.size() != count;
}

}  // namespace pevo
