/*
 * Implements the property record as plain fields plus shared, immutable texts and value lists.
 * Setters replace one field's shared pointer and never alter the value behind it, so copies of a
 * record can share storage without affecting each other. The display type is not read from a
 * stored number: GetDisplayType looks it up from the parameter type, which SetParameterType
 * resolves from a type name. A record can be filled field by field or through SetTexts, and
 * NarrowEnumValueList is useful only after both the parameter type and the value list are in
 * place.
 */
#include "Db/PevoCategoryInfoAndPropInfo/PevoPropertyInfo.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/dral/ParameterTypeIds.h"
#include "schema/AllowedValues.h"
#include "schema/ParameterTypes.h"

namespace pevo {

PevoPropertyInfo::PevoPropertyInfo() : m_parameterType(dral::GetParameterTypeId_Invalid()) {}

PevoPropertyInfo::PevoPropertyInfo(std::wstring id, std::wstring name, std::wstring desc, short storageType,
                                   short unitType, short displayType, bool isEditableInPP, bool isVisibleInPP,
                                   bool isInstanceParam, bool isBasicProperty, std::wstring mappedId)
    : m_storageType(storageType),
      m_unitType(unitType),
      m_displayType(displayType),
      m_isEditableInPP(isEditableInPP),
      m_isVisibleInPP(isVisibleInPP),
      m_isInstanceParam(isInstanceParam),
      m_isBasicProperty(isBasicProperty) {
  // The texts go in through set() because it stores an empty string as a null pointer, so a record
  // with few texts makes few allocations. The parameters are taken by value and moved on, which
  // spares a second copy.
  m_id.set(std::move(id));
  m_name.set(std::move(name));
  m_desc.set(std::move(desc));
  m_mappedId.set(std::move(mappedId));
}

// Memberwise copying is enough: each text or list field copies only a shared_ptr, and what it
// points to is const.
PevoPropertyInfo::PevoPropertyInfo(const PevoPropertyInfo& other) = default;
PevoPropertyInfo& PevoPropertyInfo::operator=(const PevoPropertyInfo& other) = default;

// A moved-from shared_ptr is null, and SharedValue reads null as an empty value; the numbers and
// flags of the source keep their values.
PevoPropertyInfo::PevoPropertyInfo(PevoPropertyInfo&& other) noexcept = default;
PevoPropertyInfo& PevoPropertyInfo::operator=(PevoPropertyInfo&& other) noexcept = default;

PevoPropertyInfo::~PevoPropertyInfo() = default;

dral::OwnerPtr<PevoPropertyInfo> PevoPropertyInfo::Create() { return dral::MakeOwner<PevoPropertyInfo>(); }

int PevoPropertyInfo::GetOrder() const { return m_order; }
void PevoPropertyInfo::SetOrder(int order) { m_order = order; }
std::wstring PevoPropertyInfo::GetId() const { return m_id.get(); }
void PevoPropertyInfo::SetId(const std::wstring& id) { m_id.set(id); }
std::wstring PevoPropertyInfo::GetMappedId() const { return m_mappedId.get(); }
void PevoPropertyInfo::SetMappedId(const std::wstring& mappedId) { m_mappedId.set(mappedId); }
std::wstring PevoPropertyInfo::GetStandardCode() const { return m_standardCode.get(); }
void PevoPropertyInfo::SetStandardCode(const std::wstring& code) { m_standardCode.set(code); }
const std::wstring PevoPropertyInfo::GetName() const { return m_name.get(); }
void PevoPropertyInfo::SetName(const std::wstring& name) { m_name.set(name); }
const std::wstring PevoPropertyInfo::GetGroupName() const { return m_groupName.get(); }
void PevoPropertyInfo::SetGroupName(const std::wstring& groupName) { m_groupName.set(groupName); }
const std::wstring PevoPropertyInfo::GetDesc() const { return m_desc.get(); }
void PevoPropertyInfo::SetDesc(const std::wstring& desc) { m_desc.set(desc); }
short PevoPropertyInfo::GetStorageType() const { return m_storageType; }
void PevoPropertyInfo::SetStorageType(short storageType) { m_storageType = storageType; }
short PevoPropertyInfo::GetUnitType() const { return m_unitType; }
void PevoPropertyInfo::SetUnitType(short unitType) { m_unitType = unitType; }

short PevoPropertyInfo::GetDisplayType() const { return ConvertParameterTypeToDisplayType(); }
dral::UniIdentity PevoPropertyInfo::GetParameterType() const { return m_parameterType; }

void PevoPropertyInfo::SetParameterType(std::wstring typeName) {
  // An unknown name replaces an earlier valid type with the Invalid identity, and the display type
  // follows at once since it is looked up on each call.
  m_parameterType = ConvertToParameterTypeToDisplayType(std::move(typeName));
}

bool PevoPropertyInfo::IsEditableInPP() const { return m_isEditableInPP; }
void PevoPropertyInfo::SetIsEditableInPP(bool value) { m_isEditableInPP = value; }
bool PevoPropertyInfo::IsVisibleInPP() const { return m_isVisibleInPP; }
void PevoPropertyInfo::SetIsVisibleInPP(bool value) { m_isVisibleInPP = value; }
bool PevoPropertyInfo::IsInstanceParam() const { return m_isInstanceParam; }
void PevoPropertyInfo::SetIsInstanceParam(bool value) { m_isInstanceParam = value; }
bool PevoPropertyInfo::IsBasicProperty() const { return m_isBasicProperty; }
void PevoPropertyInfo::SetIsBasicProperty(bool value) { m_isBasicProperty = value; }

std::map<int, std::wstring> PevoPropertyInfo::GetEnumValueList() const {
  // find() borrows the list, so only the map handed out is built. A list never set and a list set
  // empty are both null here and give the same empty map.
  const ValueTexts* values = m_enumValueList.find();
  return values != nullptr ? values->ToMap() : std::map<int, std::wstring>();
}

void PevoPropertyInfo::SetEnumValueList(std::map<int, std::wstring> values) {
  // The map delivers its numbers ascending and unique, the order that ValueTexts::contains needs
  // for its binary search.
  m_enumValueList.set(ValueTexts(values));
}

std::map<std::wstring, int> PevoPropertyInfo::GetEnumValueStandardCodeList() const {
  const ValueTexts* codes = m_enumValueStandardCodeList.find();
  return codes != nullptr ? codes->ToCodeMap() : std::map<std::wstring, int>();
}

void PevoPropertyInfo::SetEnumValueStandardCodeList(std::map<std::wstring, int> codes) {
  m_enumValueStandardCodeList.set(ValueTexts(codes));
}

void PevoPropertyInfo::SetTexts(Texts&& texts) {
  // The block must be built before any field is shared, because the fields point into it and not
  // into the argument. Each non-empty field keeps the whole block alive, so it is freed only when
  // the last such field, in this record or a copy, is set anew or destroyed.
  const auto block = std::make_shared<const Texts>(std::move(texts));
  m_id.share(block, block->id);
  m_mappedId.share(block, block->mappedId);
  m_standardCode.share(block, block->standardCode);
  m_name.share(block, block->name);
  m_groupName.share(block, block->groupName);
  m_desc.share(block, block->desc);
  m_enumValueList.share(block, block->enumValues);
  m_enumValueStandardCodeList.share(block, block->enumValueStandardCodes);
}

void PevoPropertyInfo::NarrowEnumValueList(const std::vector<short>& allowedValues) {
  // The pointer stays valid up to the set() at the end: Kept builds a separate list first, and
  // only then does this field let go of the old one. Copies of the record still hold that old
  // list. For example, numbers 1, 2, 3 with 1 and 3 allowed leave 1 and 3 here, once
  // NarrowsValueList agrees to narrow.
  const ValueTexts* values = m_enumValueList.find();
  if (allowedValues.empty() || values == nullptr) return;
  const auto hasValue = [&](short number) { return values->contains(number); };
  if (!schema::NarrowsValueList(GetDisplayType() == schema::kValueListDisplayType, values->size(), allowedValues,
                                hasValue))
    return;
  m_enumValueList.set(values->Kept(allowedValues));
}

dral::UniIdentity PevoPropertyInfo::ConvertToParameterTypeToDisplayType(std::wstring typeName) const {
  // The view refers to the by-value parameter, which outlives the lookup.
  const schema::ParameterType* type = schema::FindParameterType(std::wstring_view(typeName));
  return type != nullptr ? type->identity() : dral::GetParameterTypeId_Invalid();
}

// The reverse lookup, by identity instead of name; an identity that is not found, such as one for
// an unknown type name, gives 0.
short PevoPropertyInfo::ConvertParameterTypeToDisplayType() const {
  const schema::ParameterType* type = schema::FindParameterType(m_parameterType);
  return type != nullptr ? type->displayType : 0;
}

}  // namespace pevo
