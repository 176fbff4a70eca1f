#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/DecodedProperty.h"

#include <utility>

#include "schema/AllowedValues.h"
#include "schema/ParameterTypes.h"

namespace pevo {
namespace {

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
  return Apply(decoded, property, allowedValues);
}

bool ApplyDecodedProperty(DecodedProperty&& decoded, IPevoPropertyInfo& property,
                          const std::vector<short>& allowedValues) {
  return Apply(decoded, property, allowedValues);
}

bool NarrowToAllowed(const IPevoPropertyInfo& property, std::map<int, std::wstring>& values,
                     const std::vector<short>& allowedValues) {
  const std::size_t count = values.size();
  schema::NarrowValueList(values, property.GetDisplayType() == schema::kValueListDisplayType, allowedValues);
  return values.size() != count;
}

void NarrowEnumeration(IPevoPropertyInfo& property, const std::vector<short>& allowedValues) {
  // Most entries allow no values: the list is neither copied nor its
  // display type looked up for those.
  if (allowedValues.empty()) return;
  std::map<int, std::wstring> values = property.GetEnumValueList();
  if (NarrowToAllowed(property, values, allowedValues)) property.SetEnumValueList(std::move(values));
}

}  // namespace pevo
