#pragma once
// The catalogue's query service. It holds no state: every operation takes
// the catalogue's four paths afresh, opens its own store connections through
// the store reader, reads, closes them and returns whether it found and read
// its answer. Final: it is destroyed as this class by its owner's deleter,
// the interface having no virtual destructor.

#include <map>
#include <string>

#include "Db/PevoCategoryInfoAndPropInfo/PevoExport.h"
#include "interface/IPevoCategoryInfoUtils.h"
#include "platform/dral/OwnerPtr.h"

namespace pevo {

class PEVO_API PevoCategoryInfoUtils final : public IPevoCategoryInfoUtils {
public:
  PevoCategoryInfoUtils();
  PevoCategoryInfoUtils(const PevoCategoryInfoUtils& other);
  PevoCategoryInfoUtils(PevoCategoryInfoUtils&& other) noexcept;
  PevoCategoryInfoUtils& operator=(const PevoCategoryInfoUtils& other);
  PevoCategoryInfoUtils& operator=(PevoCategoryInfoUtils&& other) noexcept;

  // A new query service, owned by the returned pointer (whose deleter knows
  // the concrete class: the interface has no virtual destructor).
  static dral::OwnerPtr<IPevoCategoryInfoUtils> Create();

  // Slot 0: every discipline keyed by code; the map's old entries go.
  bool GetDisciplineInfoList(std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>>& disciplines) override;
  // Slot 1: the discipline with this code. Slots 1 to 5 first put a new,
  // empty record into the out-argument, so it owns a record on every path.
  bool GetDisciplineInfo(std::wstring code, dral::OwnerPtr<IPevoDisciplineInfo>& discipline) override;
  // Slot 2: the category with this object id, with its whole sub-tree.
  bool GetCategoryInfo(std::wstring id, dral::OwnerPtr<IPevoCategoryInfo>& category) override;
  // Slot 3: the category of the first mapping record with this mapped name.
  bool GetCategoryInfoByMappedName(std::wstring mappedName, dral::OwnerPtr<IPevoCategoryInfo>& category) override;
  // Slot 4: the category of the first mapping record with this standard code.
  bool GetCategoryInfoByStandardCode(std::wstring code, dral::OwnerPtr<IPevoCategoryInfo>& category) override;
  // Slot 5: the property of the first mapping record with this standard code.
  bool GetPropertyInfoByStandardCode(std::wstring code, dral::OwnerPtr<IPevoPropertyInfo>& property) override;
  // Slot 6: the standard code of a category; code unchanged on failure.
  bool GetStandardCodeByCategoryGuid(std::wstring guid, std::wstring& code) override;
  // Slot 7: the standard code of a property (negative valueNumber) or of one
  // of its numbered values; code unchanged on failure.
  bool GetStandardCodeByPropertyGuid(std::wstring guid, std::wstring& code, int valueNumber) override;
  // Slot 8: the unit table, unit text to unit number.
  bool GetPevoUnitInformation(std::map<std::wstring, short>& units) override;
};

}  // namespace pevo
