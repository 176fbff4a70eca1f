#pragma once
// A property record of the catalogue: identity and names, how its value is
// stored and shown, its parameter type, four flags, its enumeration values
// and their standard codes. A plain value object; it never touches the store.
// Copies share the texts and value lists until one of them sets them anew.

#include <map>
#include <string>
#include <vector>

#include "Db/PevoCategoryInfoAndPropInfo/PevoExport.h"
#include "Db/PevoCategoryInfoAndPropInfo/SharedValue.h"
#include "Db/PevoCategoryInfoAndPropInfo/ValueTexts.h"
#include "interface/IPevoPropertyInfo.h"
#include "platform/dral/OwnerPtr.h"
#include "platform/dral/UniIdentity.h"

#if defined(_MSC_VER)
#  pragma warning(push)
#  pragma warning(disable : 4251)  // standard-library members of an exported class
#endif

namespace pevo {

class PEVO_API PevoPropertyInfo : public IPevoPropertyInfo {
public:
  // Every field at its default: StorageType 6, UnitType -1, the Invalid
  // parameter type, visible and basic, everything else empty, false or 0.
  PevoPropertyInfo();
  // Id, Name, Desc; StorageType, UnitType, stored display type; the four
  // flags in slot order; MappedId. The parameter type stays a
  // default-constructed identity (not the Invalid one).
  PevoPropertyInfo(std::wstring id, std::wstring name, std::wstring desc, short storageType, short unitType,
                   short displayType, bool isEditableInPP, bool isVisibleInPP, bool isInstanceParam,
                   bool isBasicProperty, std::wstring mappedId);
  // Copy of all seventeen fields. The texts and value lists are shared with
  // the original until either record sets them; what the getters return is
  // a copy either way, so the two records are independent.
  PevoPropertyInfo(const PevoPropertyInfo& other);
  PevoPropertyInfo& operator=(const PevoPropertyInfo& other);
  // Memberwise move; the source stays usable, its texts and maps empty.
  PevoPropertyInfo(PevoPropertyInfo&& other) noexcept;
  PevoPropertyInfo& operator=(PevoPropertyInfo&& other) noexcept;
  ~PevoPropertyInfo() override;

  // A new default record, owned with a deleter made for this class.
  static dral::OwnerPtr<PevoPropertyInfo> Create();

  int GetOrder() const override;
  void SetOrder(int order) override;
  std::wstring GetId() const override;
  void SetId(const std::wstring& id) override;
  std::wstring GetMappedId() const override;
  void SetMappedId(const std::wstring& mappedId) override;
  std::wstring GetStandardCode() const override;
  void SetStandardCode(const std::wstring& code) override;
  const std::wstring GetName() const override;
  void SetName(const std::wstring& name) override;
  const std::wstring GetGroupName() const override;
  void SetGroupName(const std::wstring& groupName) override;
  const std::wstring GetDesc() const override;
  void SetDesc(const std::wstring& desc) override;
  short GetStorageType() const override;
  void SetStorageType(short storageType) override;
  short GetUnitType() const override;
  void SetUnitType(short unitType) override;
  // Derived from the parameter type on every call; 0 when it is unknown.
  short GetDisplayType() const override;
  dral::UniIdentity GetParameterType() const override;
  // Exact, case-sensitive type name ("Length", "ValueList", ...); an
  // unknown name gives the Invalid identity.
  void SetParameterType(std::wstring typeName) override;
  bool IsEditableInPP() const override;
  void SetIsEditableInPP(bool value) override;
  bool IsVisibleInPP() const override;
  void SetIsVisibleInPP(bool value) override;
  bool IsInstanceParam() const override;
  void SetIsInstanceParam(bool value) override;
  bool IsBasicProperty() const override;
  void SetIsBasicProperty(bool value) override;
  std::map<int, std::wstring> GetEnumValueList() const override;
  // Replaces the whole list; nothing is merged.
  void SetEnumValueList(std::map<int, std::wstring> values) override;
  std::map<std::wstring, int> GetEnumValueStandardCodeList() const override;
  // Replaces the whole list; nothing is merged.
  void SetEnumValueStandardCodeList(std::map<std::wstring, int> codes) override;

  // The texts and value lists of a record filled at once, as a reader
  // decodes them.
  struct Texts {
    std::wstring id;
    std::wstring mappedId;
    std::wstring standardCode;
    std::wstring name;
    std::wstring groupName;
    std::wstring desc;
    ValueTexts enumValues;
    ValueTexts enumValueStandardCodes;  // in text order
  };
  // Sets the eight fields as their setters would, taking the texts and
  // lists over into one block that the fields (and copies of the record)
  // share: one allocation in place of one per field.
  void SetTexts(Texts&& texts);
  // Narrows the value list to the values a category allows
  // (schema::NarrowValueList by the display type; none: the whole list),
  // copying only the values kept; the shared list stays as it was.
  void NarrowEnumValueList(const std::vector<short>& allowedValues);

private:
  // The parameter-type identity of a type name (despite the name, not a
  // display type). Reads no field.
  dral::UniIdentity ConvertToParameterTypeToDisplayType(std::wstring typeName) const;
  // The display-type number of m_parameterType.
  short ConvertParameterTypeToDisplayType() const;

  SharedValue<std::wstring> m_id;
  SharedValue<std::wstring> m_name;
  SharedValue<std::wstring> m_groupName;
  SharedValue<std::wstring> m_desc;
  short m_storageType = 6;
  short m_unitType = -1;
  // Carried by copy and move only; GetDisplayType derives its answer.
  [[maybe_unused]] short m_displayType = 10;
  dral::UniIdentity m_parameterType;
  bool m_isEditableInPP = false;
  bool m_isVisibleInPP = true;
  bool m_isInstanceParam = false;
  bool m_isBasicProperty = true;
  SharedValue<std::wstring> m_standardCode;
  SharedValue<std::wstring> m_mappedId;
  SharedValue<ValueTexts> m_enumValueList;
  SharedValue<ValueTexts> m_enumValueStandardCodeList;
  int m_order = 0;
};

}  // namespace pevo

#if defined(_MSC_VER)
#  pragma warning(pop)
#endif
