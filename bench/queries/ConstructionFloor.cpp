/*
 * Builds query answers straight from the decoded catalogue, as records made by the published
 * factory. The constructor fills one record per property, and later answers take copies of those
 * instead of setting the texts again. Discipline and category answers are built by recursion: a
 * discipline fills its top-level categories, and each category fills its children and then its
 * property list. The query methods are const and only read the model and the filled records.
 */
#include "bench/queries/ConstructionFloor.h"

#include <stdexcept>

#include "interface/IPevoCategoryInfoFactory.h"

namespace pevo::bench {

// The model is kept by reference, so it must outlive this object and keep its indexes unchanged.
ConstructionFloor::ConstructionFloor(const CatalogModel& model) : m_model(model), m_copier(PublishedPropertyCopier()) {
  if (m_copier == nullptr) throw std::runtime_error("the published factory copies no property records");
  auto* factory = IPevoCategoryInfoFactory::Get();
  // Filled in model order, so that m_filled[i] belongs to m_model.properties[i]; CopyOf and
  // FillCategory index by that rule.
  for (const auto& data : m_model.properties) {
    m_filled.push_back(factory->CreatePropertyInfo());
    FillProperty(data, *m_filled.back());
  }
}

// The index is not checked, so callers must rule out kMiss first, as Property does.
dral::OwnerPtr<IPevoPropertyInfo> ConstructionFloor::CopyOf(std::size_t property) const {
  return m_copier->CopyPropertyInfo(*m_filled[property]);
}

void ConstructionFloor::DisciplineList(std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>>& disciplines) const {
  disciplines.clear();
  auto* factory = IPevoCategoryInfoFactory::Get();
  for (const auto& data : m_model.disciplines) {
    auto discipline = factory->CreateDisciplineInfo();
    FillDiscipline(data, true, *discipline);
    // Set here and not in FillDiscipline, so the answer of Discipline carries no standard code
    // from the model.
    discipline->SetStandardCode(data.standardCode);
    // Keyed by code; if two disciplines shared a code, the first would stay.
    disciplines.try_emplace(data.code, std::move(discipline));
  }
}

void ConstructionFloor::Discipline(std::size_t index, dral::OwnerPtr<IPevoDisciplineInfo>& discipline) const {
  discipline = IPevoCategoryInfoFactory::Get()->CreateDisciplineInfo();
  if (index != kMiss) FillDiscipline(m_model.disciplines[index], false, *discipline);
}

void ConstructionFloor::Category(std::size_t index, dral::OwnerPtr<IPevoCategoryInfo>& category) const {
  category = IPevoCategoryInfoFactory::Get()->CreateCategoryInfo();
  if (index != kMiss) FillCategory(m_model.categories[index], *category);
}

void ConstructionFloor::Property(std::size_t index, dral::OwnerPtr<IPevoPropertyInfo>& property) const {
  property = index != kMiss ? CopyOf(index) : IPevoCategoryInfoFactory::Get()->CreatePropertyInfo();
}

void ConstructionFloor::Units(std::map<std::wstring, short>& units) const {
  units.clear();
  for (const auto& unit : m_model.units) units.try_emplace(unit.text, unit.number);
}

// With numbered set, each top-level category gets its position as its order: the third one gets 2.
// Discipline passes false and leaves the order as the factory made it.
void ConstructionFloor::FillDiscipline(const DisciplineData& data, bool numbered,
                                       IPevoDisciplineInfo& discipline) const {
  discipline.SetId(data.id);
  discipline.SetCode(data.code);
  discipline.SetName(data.name);
  discipline.SetDesc(data.desc);
  discipline.SetOrder(data.order);
  auto* factory = IPevoCategoryInfoFactory::Get();
  for (std::size_t i = 0; i < data.categories.size(); ++i) {
    auto category = factory->CreateCategoryInfo();
    if (numbered) category->SetOrder(static_cast<int>(i));
    FillCategory(m_model.categories[data.categories[i]], *category);
    discipline.AddCategoryInfo(std::move(category));
  }
}

// Sets no order on the category itself, because that depends on its place in the parent; the
// caller sets it. Recursion ends at categories without children.
void ConstructionFloor::FillCategory(const CategoryData& data, IPevoCategoryInfo& category) const {
  category.SetId(data.id);
  category.SetMappedId(data.mappedName);
  category.SetStandardCode(data.standardCode);
  category.SetCode(data.code);
  category.SetName(data.name);
  category.SetDesc(data.desc);
  category.SetTechnicalCurve(data.technicalCurve);
  category.SetComputeSpecification(data.computeSpecification);
  auto* factory = IPevoCategoryInfoFactory::Get();
  for (std::size_t i = 0; i < data.children.size(); ++i) {
    auto child = factory->CreateCategoryInfo();
    child->SetOrder(static_cast<int>(i));
    FillCategory(m_model.categories[data.children[i]], *child);
    category.AddCategoryInfo(std::move(child));
  }
  for (std::size_t i = 0; i < data.properties.size(); ++i) {
    const auto& use = data.properties[i];
    // A narrowed list: the copy takes only the values kept, as the record
    // allows (the copier's narrowed copy), not the whole list first.
    auto property = use.narrowedValues
                        ? m_copier->CopyNarrowedPropertyInfo(*m_filled[use.property], use.narrowedNumbers)
                        : CopyOf(use.property);
    // Order and flags belong to this category's use of the property, so they are set on the copy;
    // the filled record serves other categories too.
    property->SetOrder(static_cast<int>(i));
    property->SetIsInstanceParam(use.instance);
    property->SetIsVisibleInPP(use.visible);
    property->SetIsEditableInPP(use.editable);
    property->SetIsBasicProperty(use.basic);
    category.AddPropertyInfo(std::move(property));
  }
}

void ConstructionFloor::FillProperty(const PropertyData& data, IPevoPropertyInfo& property) {
  property.SetId(data.id);
  property.SetMappedId(data.mappedId);
  property.SetStandardCode(data.standardCode);
  property.SetName(data.name);
  property.SetGroupName(data.groupName);
  property.SetDesc(data.desc);
  property.SetParameterType(data.parameterType);
  property.SetStorageType(data.storageType);
  property.SetUnitType(data.unitType);
  // A property without values gets neither the value list nor the value codes set.
  if (data.values.empty()) return;
  property.SetEnumValueList(data.values);
  property.SetEnumValueStandardCodeList(data.valueCodes);
}

}  // namespace pevo::bench
