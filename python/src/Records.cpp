/*
 * Copies a library record, depth first, into values that own all their memory, so the result holds
 * no pointer back to the record. CopyDiscipline and CopyCategory both go through CopyCategories,
 * which calls CopyCategory for each child until a category has none. The source record must stay
 * alive until the outermost call returns. No Python object is touched, so the copying does not
 * need the interpreter's lock.
 */
#include "python/src/Records.h"

#include <utility>

#include "platform/dral/StringUtil.h"
#include "schema/ParameterTypes.h"

namespace pevo::python {
namespace {

std::string Utf8(const std::wstring& text) { return dral::StringUtil::ToUtf8(text); }

// The result follows the map's order, by wide-string id. Null entries are skipped, so 3 entries
// with one null give 2 copies, and later code may dereference each pointer unchecked.
std::vector<std::shared_ptr<CategoryValues>> CopyCategories(
    const std::map<std::wstring, const IPevoCategoryInfo*>& categories) {
  std::vector<std::shared_ptr<CategoryValues>> copies;
  copies.reserve(categories.size());
  for (const auto& [id, category] : categories)
    if (category != nullptr) copies.push_back(CopyCategory(*category));
  return copies;
}

}  // namespace

std::shared_ptr<PropertyValues> CopyProperty(const IPevoPropertyInfo& property) {
  auto copy = std::make_shared<PropertyValues>();
  copy->id = Utf8(property.GetId());
  copy->name = Utf8(property.GetName());
  copy->groupName = Utf8(property.GetGroupName());
  copy->desc = Utf8(property.GetDesc());
  copy->storageType = property.GetStorageType();
  copy->unitType = property.GetUnitType();
  copy->displayType = property.GetDisplayType();
  copy->parameterType = std::string(schema::ParameterTypeName(property.GetParameterType()));
  copy->editableInPP = property.IsEditableInPP();
  copy->visibleInPP = property.IsVisibleInPP();
  copy->instanceParam = property.IsInstanceParam();
  copy->basicProperty = property.IsBasicProperty();
  copy->standardCode = Utf8(property.GetStandardCode());
  copy->mappedId = Utf8(property.GetMappedId());
  copy->order = property.GetOrder();
  // emplace keeps the first entry of a key, here and for the codes below.
  for (const auto& [number, text] : property.GetEnumValueList()) copy->values.emplace(number, Utf8(text));
  for (const auto& [code, number] : property.GetEnumValueStandardCodeList())
    copy->valueCodes.emplace(Utf8(code), number);
  return copy;
}

std::shared_ptr<CategoryValues> CopyCategory(const IPevoCategoryInfo& category) {
  auto copy = std::make_shared<CategoryValues>();
  copy->id = Utf8(category.GetId());
  copy->parentId = Utf8(category.GetParentId());
  copy->code = Utf8(category.GetCode());
  copy->name = Utf8(category.GetName());
  copy->desc = Utf8(category.GetDesc());
  copy->mappedId = Utf8(category.GetMappedId());
  copy->standardCode = Utf8(category.GetStandardCode());
  copy->order = category.GetOrder();
  copy->technicalCurve = category.GetTechnicalCurve();
  copy->computeSpecification = category.GetComputeSpecification();
  // Recurses into the sub-tree, one level of calls for each level of categories.
  copy->categories = CopyCategories(category.GetCategoryInfoList());
  // A property listed by two categories is copied once for each, and the copies are independent
  // objects.
  const auto properties = category.GetPropertyInfoList();
  copy->properties.reserve(properties.size());
  for (const auto& [id, property] : properties)
    if (property != nullptr) copy->properties.push_back(CopyProperty(*property));
  return copy;
}

// Only categories hang directly below a discipline; properties come in with the categories that
// use them.
std::shared_ptr<DisciplineValues> CopyDiscipline(const IPevoDisciplineInfo& discipline) {
  auto copy = std::make_shared<DisciplineValues>();
  copy->id = Utf8(discipline.GetId());
  copy->code = Utf8(discipline.GetCode());
  copy->name = Utf8(discipline.GetName());
  copy->desc = Utf8(discipline.GetDesc());
  copy->standardCode = Utf8(discipline.GetStandardCode());
  copy->order = discipline.GetOrder();
  copy->categories = CopyCategories(discipline.GetCategoryInfoList());
  return copy;
}

}  // namespace pevo::python
