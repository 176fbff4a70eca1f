#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/DecodedProperty.h"

#include "schema/AllowedValues.h"
#include "schema/ParameterTypes.h"

namespace pevo {

bool ApplyDecodedProperty(const DecodedProperty& decoded, IPevoPropertyInfo& property,
                          const std::vector<short>& allowedValues) {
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
  std::map<int, std::wstring> values = decoded.values;
  // The enumeration is narrowed before the property gets it, as the
  // property gives it back only as a copy. Most entries allow no values:
  // the display type is looked up only for those that do.
  if (!allowedValues.empty())
    schema::NarrowValueList(values, property.GetDisplayType() == schema::kValueListDisplayType, allowedValues);
  property.SetEnumValueList(std::move(values));
  property.SetEnumValueStandardCodeList(decoded.valueCodes);
  return true;
}

}  // namespace pevo
