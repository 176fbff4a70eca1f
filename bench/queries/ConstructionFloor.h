#pragma once
// The construction floor: the answers of the query service made through the
// factory in the least work the records allow, with no store: each record
// new, each text of a category or discipline copied once from the decoded
// catalogue in memory, and each property a copy of a record filled for it
// beforehand (PropertyRecordCopier), which shares that record's texts and
// value lists; a narrowed value list holds a copy of the values kept (the
// copier's narrowed copy). What no reader can do without.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/RecordFactory.h"
#include "bench/queries/CatalogModel.h"
#include "interface/IPevoCategoryInfo.h"
#include "interface/IPevoDisciplineInfo.h"
#include "interface/IPevoPropertyInfo.h"
#include "platform/dral/OwnerPtr.h"

namespace pevo::bench {

class ConstructionFloor {
public:
  // Fills one record per property of the model. Throws std::runtime_error
  // when the published factory copies no records.
  explicit ConstructionFloor(const CatalogModel& model);

  void DisciplineList(std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>>& disciplines) const;
  // Indexes into the model's disciplines, categories and properties, or
  // kMiss: the answer is then the empty record.
  void Discipline(std::size_t index, dral::OwnerPtr<IPevoDisciplineInfo>& discipline) const;
  void Category(std::size_t index, dral::OwnerPtr<IPevoCategoryInfo>& category) const;
  void Property(std::size_t index, dral::OwnerPtr<IPevoPropertyInfo>& property) const;
  void Units(std::map<std::wstring, short>& units) const;

private:
  void FillDiscipline(const DisciplineData& data, bool numbered, IPevoDisciplineInfo& discipline) const;
  void FillCategory(const CategoryData& data, IPevoCategoryInfo& category) const;
  static void FillProperty(const PropertyData& data, IPevoPropertyInfo& property);
  // A copy of the filled record of a property of the model.
  dral::OwnerPtr<IPevoPropertyInfo> CopyOf(std::size_t property) const;

  const CatalogModel& m_model;
  PropertyRecordCopier* m_copier;
  // One record per property of the model, in its order.
  std::vector<dral::OwnerPtr<IPevoPropertyInfo>> m_filled;
};

}  // namespace pevo::bench
