#pragma once
// A "PRT" record with its mapping records, decoded once and applied to as
// many property objects as list it: a tree read meets the same property in
// many categories, and the store's files do not change while a read holds
// their lock.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Db/PevoCategoryInfoAndPropInfo/ValueTexts.h"
#include "interface/IPevoPropertyInfo.h"

namespace pevo {

class PevoPropertyInfo;

struct DecodedProperty {
  std::wstring id;
  // The attributes the record (or its mapping record) has; absent ones leave
  // the property's own defaults.
  std::optional<std::wstring> mappedId;
  std::optional<std::wstring> standardCode;
  std::optional<std::wstring> name;
  std::optional<std::wstring> groupName;
  std::optional<std::wstring> desc;
  std::optional<std::wstring> parameterType;
  std::optional<short> storageType;
  std::optional<short> unitType;
  // Whether the record lists enumeration entries, and whether they could be
  // read.
  enum class Enumeration { None, Listed, Unreadable };
  Enumeration enumeration = Enumeration::None;
  // Value number to text (in number order), and the values' standard
  // codes (in text order), when Listed.
  ValueTexts values;
  ValueTexts valueCodes;
};

// Fills property from decoded, the enumeration narrowed to the values a
// category allows (schema::NarrowValueList; none: the whole list). False,
// with the plain attributes set, when the enumeration was unreadable.
bool ApplyDecodedProperty(const DecodedProperty& decoded, IPevoPropertyInfo& property,
                          const std::vector<short>& allowedValues);
// The same, moving the value lists out of decoded instead of copying them;
// decoded's other fields stay as they were.
bool ApplyDecodedProperty(DecodedProperty&& decoded, IPevoPropertyInfo& property,
                          const std::vector<short>& allowedValues);

// The same into the add-in's own record, which takes the texts and lists
// over into one block its fields share (PevoPropertyInfo::SetTexts): no
// text is copied. Nothing is narrowed.
bool ApplyDecodedProperty(DecodedProperty&& decoded, PevoPropertyInfo& property);

// Narrows values, the value list of property, to the values a category
// allows (schema::NarrowValueList, by property's display type); true when
// it took any out.
bool NarrowToAllowed(const IPevoPropertyInfo& property, std::map<int, std::wstring>& values,
                     const std::vector<short>& allowedValues);

}  // namespace pevo
