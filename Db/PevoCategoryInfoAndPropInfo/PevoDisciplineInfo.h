#pragma once
// A discipline record of the catalogue, the level above the category tree:
// identity and descriptive strings, an order number and the categories it
// owns. Implemented beside the category record, in PevoCategoryInfo.cpp.

#include <map>
#include <string>

#include "Db/PevoCategoryInfoAndPropInfo/PevoExport.h"
#include "interface/IPevoCategoryInfo.h"
#include "interface/IPevoDisciplineInfo.h"
#include "platform/dral/OwnerPtr.h"

#if defined(_MSC_VER)
#  pragma warning(push)
#  pragma warning(disable : 4251)  // standard-library members of an exported class
#endif

namespace pevo {

class PEVO_API PevoDisciplineInfo : public IPevoDisciplineInfo {
public:
  // Empty strings, order 0, no categories.
  PevoDisciplineInfo();
  // Code and name are copied; the category map is taken whole, its keys and
  // any empty entries as they are.
  PevoDisciplineInfo(const std::wstring& code, const std::wstring& name,
                     std::map<std::wstring, dral::OwnerPtr<IPevoCategoryInfo>> categories);
  PevoDisciplineInfo(const PevoDisciplineInfo&) = delete;
  PevoDisciplineInfo& operator=(const PevoDisciplineInfo&) = delete;
  // Destroys the categories with their sub-trees.
  ~PevoDisciplineInfo() override;

  // A new default record, owned with a deleter made for this class.
  static dral::OwnerPtr<PevoDisciplineInfo> Create();

  int GetOrder() const override;
  void SetOrder(int order) override;
  std::wstring GetId() const override;
  void SetId(const std::wstring& id) override;
  const std::wstring GetName() const override;
  void SetName(const std::wstring& name) override;
  const std::wstring GetDesc() const override;
  void SetDesc(const std::wstring& desc) override;
  // Keyed by the category's GetId() now. An empty pointer raises the warning
  // "category is nullptr"; a category under a key already present is
  // destroyed before the call returns and the first one stays.
  void AddCategoryInfo(dral::OwnerPtr<IPevoCategoryInfo> category) override;
  // The categories in key order, empty entries left out; owned by the record.
  std::map<std::wstring, const IPevoCategoryInfo*> GetCategoryInfoList() const override;
  // Moves every category out (empty entries included); none is left.
  std::map<std::wstring, dral::OwnerPtr<IPevoCategoryInfo>> GetCategoryInfoOwnerPtrList() override;
  std::wstring GetCode() const override;
  void SetCode(const std::wstring& code) override;
  std::wstring GetStandardCode() const override;
  void SetStandardCode(const std::wstring& code) override;

private:
  std::wstring m_id;
  std::wstring m_code;
  std::wstring m_name;
  std::wstring m_desc;
  std::wstring m_standardCode;
  std::map<std::wstring, dral::OwnerPtr<IPevoCategoryInfo>> m_categories;
  int m_order = 0;
};

}  // namespace pevo

#if defined(_MSC_VER)
#  pragma warning(pop)
#endif
