/*
 * Copies one authored property into the library's record through its setters, widening each text
 * on the way. The unit number comes from a table made from the whole catalogue, which is why the
 * catalogue is passed along with the property.
 */
#include "tools/pevo-catalog/PropertyRecord.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/dral/StringUtil.h"
#include "tools/pevo-catalog/model/UnitTable.h"

namespace pevo::catalog {
namespace {

// An absent text becomes an empty one.
std::wstring Wide(const std::optional<std::string>& text) {
  return dral::StringUtil::ToWString(std::string_view(text.value_or("")));
}

}  // namespace

void FillPropertyRecord(const authoring::PropertyDef& def, const authoring::CatalogDef& catalog,
                        IPevoPropertyInfo& into) {
  into.SetId(Wide(def.id));
  into.SetName(Wide(def.name));
  into.SetGroupName(Wide(def.group));
  into.SetDesc(Wide(def.description));
  into.SetStorageType(def.storageType.value_or(0));
  into.SetUnitType(UnitTable(catalog).NumberOf(def).value_or(-1));
  // Without a parameter type the setter is not called, so the record keeps what it held.
  if (def.parameterType) into.SetParameterType(Wide(def.parameterType));
  into.SetStandardCode(Wide(def.mapping.standardCode));
  into.SetMappedId(Wide(def.mapping.mappedName));
  std::map<int, std::wstring> values;
  std::map<std::wstring, int> codes;
  for (const authoring::ValueDef& value : def.values) {
    // The first entry wins: of two values numbered 3, the earlier text stays, and a code used
    // twice keeps its first number.
    values.try_emplace(value.number, dral::StringUtil::ToWString(std::string_view(value.text)));
    if (value.mapping.standardCode) codes.try_emplace(Wide(value.mapping.standardCode), value.number);
  }
  into.SetEnumValueList(std::move(values));
  into.SetEnumValueStandardCodeList(std::move(codes));
}

}  // namespace pevo::catalog
