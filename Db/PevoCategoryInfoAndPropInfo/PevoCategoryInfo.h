#pragma once
// A category record of the catalogue: identity and descriptive strings, two
// flags, an order number, and the sub-categories and properties it owns.
// The sub-categories make the catalogue's tree.

#include <map>
#include <string>

#include "Db/PevoCategoryInfoAndPropInfo/PevoExport.h"
#include "interface/IPevoCategoryInfo.h"
#include "interface/IPevoPropertyInfo.h"
#include "platform/dral/OwnerPtr.h"

#if defined(_MSC_VER)
#  pragma warning(push)
#  pragma warning(disable : 4251)  // standard-library members of an exported class
#endif

namespace pevo {

class PEVO_API PevoCategoryInfo : public IPevoCategoryInfo {
public:
  // Empty strings, order 0, both flags false, no children.
  PevoCategoryInfo();
  // The five strings are copied into their fields; the sub-category map is
  // taken whole, its keys and any empty entries as they are.
  PevoCategoryInfo(std::wstring id, std::wstring code, std::wstring name, std::wstring desc, std::wstring parentId,
                   std::map<std::wstring, dral::OwnerPtr<IPevoCategoryInfo>> subCategories);
  PevoCategoryInfo(const PevoCategoryInfo&) = delete;
  PevoCategoryInfo& operator=(const PevoCategoryInfo&) = delete;
  // Destroys the properties, then the sub-categories with their sub-trees.
  ~PevoCategoryInfo() override;

  // A new default record, owned with a deleter made for this class.
  static dral::OwnerPtr<PevoCategoryInfo> Create();

  int GetOrder() const override;
  void SetOrder(int order) override;
  std::wstring GetId() const override;
  void SetId(const std::wstring& id) override;
  std::wstring GetMappedId() const override;
  void SetMappedId(const std::wstring& mappedId) override;
  std::wstring GetStandardCode() const override;
  void SetStandardCode(const std::wstring& code) override;
  std::wstring GetParentId() const override;
  void SetParentId(const std::wstring& parentId) override;
  std::wstring GetCode() const override;
  void SetCode(const std::wstring& code) override;
  const std::wstring GetName() const override;
  void SetName(const std::wstring& name) override;
  const std::wstring GetDesc() const override;
  void SetDesc(const std::wstring& desc) override;
  // Keyed by the child's GetId() now. An empty pointer raises the warning
  // "category is nullptr"; a child under a key already present is destroyed
  // before the call returns and the first one stays.
  void AddCategoryInfo(dral::OwnerPtr<IPevoCategoryInfo> category) override;
  // The sub-categories in key order, empty entries left out. The pointers
  // stay owned by this record.
  std::map<std::wstring, const IPevoCategoryInfo*> GetCategoryInfoList() const override;
  // Moves every sub-category out (empty entries included); the record keeps
  // its properties and has no sub-categories afterwards.
  std::map<std::wstring, dral::OwnerPtr<IPevoCategoryInfo>> GetCategoryInfoOwnerPtrList() override;
  // As AddCategoryInfo, for properties; the warning is "prop is nullptr".
  void AddPropertyInfo(dral::OwnerPtr<IPevoPropertyInfo> property) override;
  // The properties in key order, empty entries left out; owned by the record.
  std::map<std::wstring, const IPevoPropertyInfo*> GetPropertyInfoList() const override;
  // The first property in key order whose standard code equals the code
  // exactly, or null; owned by the record.
  const IPevoPropertyInfo* GetPropertyInforByStandardCode(std::wstring code) const override;
  bool GetTechnicalCurve() const override;
  void SetTechnicalCurve(bool value) override;
  bool GetComputeSpecification() const override;
  void SetComputeSpecification(bool value) override;

private:
  std::wstring m_id;
  std::wstring m_parentId;
  std::wstring m_code;
  std::wstring m_name;
  std::wstring m_desc;
  bool m_technicalCurve = false;
  bool m_computeSpecification = false;
  // Declared before the properties so that the properties are destroyed first.
  std::map<std::wstring, dral::OwnerPtr<IPevoCategoryInfo>> m_subCategories;
  std::map<std::wstring, dral::OwnerPtr<IPevoPropertyInfo>> m_properties;
  std::wstring m_mappedId;
  std::wstring m_standardCode;
  int m_order = 0;
};

}  // namespace pevo

#if defined(_MSC_VER)
#  pragma warning(pop)
#endif
