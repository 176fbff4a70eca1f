#pragma once
// The build floor: the answers of the query service built through the
// factory from the decoded catalogue in memory, with the same records,
// strings and maps and no store. What no reader can do without.

#include <cstddef>
#include <map>
#include <string>

#include "bench/queries/CatalogModel.h"
#include "interface/IPevoCategoryInfo.h"
#include "interface/IPevoDisciplineInfo.h"
#include "interface/IPevoPropertyInfo.h"
#include "platform/dral/OwnerPtr.h"

namespace pevo::bench {

class BuildFloor {
public:
  explicit BuildFloor(const CatalogModel& model) : m_model(model) {}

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
  static void FillProperty(const PropertyData& data, const std::map<int, std::wstring>& values,
                           IPevoPropertyInfo& property);

  const CatalogModel& m_model;
};

}  // namespace pevo::bench
