#include "tools/pevo-catalog/authoring/MappingRecords.h"

#include <map>

#include "schema/CatalogSchema.h"
#include "tools/pevo-catalog/authoring/JsonFields.h"
#include "tools/pevo-catalog/authoring/RecordFormat.h"

namespace pevo::catalog::authoring {
namespace {

// What a mapping record may name: a discipline, a category or a property.
struct Target {
  MappingDef* mapping = nullptr;
  std::string_view recordClass;
  PropertyDef* property = nullptr;  // for properties, to reach their values
};

void IndexCategories(std::vector<CategoryDef>& categories, std::map<std::string, Target>& targets) {
  for (CategoryDef& category : categories) {
    targets.emplace(*category.id, Target{&category.mapping, schema::kCategoryClass, nullptr});
    IndexCategories(category.categories, targets);
  }
}

std::map<std::string, Target> IndexTargets(CatalogDef& catalog) {
  std::map<std::string, Target> targets;
  for (DisciplineDef& discipline : catalog.disciplines) {
    targets.emplace(*discipline.id, Target{&discipline.mapping, schema::kDisciplineClass, nullptr});
    IndexCategories(discipline.categories, targets);
  }
  for (PropertyDef& property : catalog.properties) {
    targets.emplace(*property.id, Target{&property.mapping, schema::kPropertyClass, &property});
  }
  return targets;
}

std::optional<std::string> NonEmptyText(const RecordRef& record, short attribute) {
  auto text = record.Text(attribute);
  if (text && text->empty()) {
    Unfit(record.AttrPlace(attribute), "the text is empty");
  }
  return text;
}

// Makes `record` the mapping record of `mapping`, refusing a second one.
void Claim(MappingDef& mapping, const RecordRef& record) {
  if (!mapping.empty()) {
    Unfit(record.place, "a second mapping record for the same item (the first is at " + mapping.place + ")");
  }
  mapping.place = record.place;
}

void ReadValueMapping(const RecordRef& record, PropertyDef& property) {
  const auto number = record.Short(schema::kAttrValueNumber);
  const auto code = NonEmptyText(record, schema::kAttrStandardCode);
  if (!number || !code || record.Find(schema::kAttrMappedName) != nullptr) {
    Unfit(record.place, "the mapping record of a value needs " + AttributeKey(schema::kAttrValueNumber) + " and " +
                            AttributeKey(schema::kAttrStandardCode) + ", and no " +
                            AttributeKey(schema::kAttrMappedName));
  }
  const auto value = std::find_if(property.values.begin(), property.values.end(),
                                  [&](const ValueDef& v) { return v.number == *number; });
  if (value == property.values.end()) {
    Unfit(record.place, "property " + Quoted(*property.id) + " has no value " + std::to_string(*number));
  }
  Claim(value->mapping, record);
  value->mapping.standardCode = code;
}

void ReadMapping(const RecordRef& record, const std::map<std::string, Target>& targets) {
  record.OnlyAttributes({schema::kAttrMappedName, schema::kAttrMappedObject, schema::kAttrStandardCode,
                         schema::kAttrObjectKind, schema::kAttrEntryKind, schema::kAttrValueNumber});
  const auto objectId = record.Text(schema::kAttrMappedObject);
  if (!objectId) {
    Unfit(record.place, "a mapping record needs attribute " + AttributeKey(schema::kAttrMappedObject));
  }
  const auto found = targets.find(*objectId);
  if (found == targets.end()) {
    Unfit(record.place, "no discipline, category or property has the id " + Quoted(*objectId));
  }
  const Target& target = found->second;
  const int expectedKind = target.property != nullptr ? schema::kPropertyMapping : schema::kCategoryMapping;
  if (record.Short(schema::kAttrObjectKind) != expectedKind) {
    Unfit(record.place, "attribute " + AttributeKey(schema::kAttrObjectKind) + " of a mapping record of a " +
                            std::string(target.recordClass) + " record must be " + std::to_string(expectedKind));
  }
  const auto entryKind = record.Short(schema::kAttrEntryKind);
  if (target.property != nullptr && entryKind == schema::kValueEntry) {
    ReadValueMapping(record, *target.property);
    return;
  }
  if (entryKind != schema::kObjectEntry || record.Find(schema::kAttrValueNumber) != nullptr) {
    Unfit(record.place, "attribute " + AttributeKey(schema::kAttrEntryKind) + " must be " +
                            std::to_string(schema::kObjectEntry) + ", and " + AttributeKey(schema::kAttrValueNumber) +
                            " absent, in the mapping record of the item itself");
  }
  MappingDef& mapping = *target.mapping;
  Claim(mapping, record);
  mapping.standardCode = NonEmptyText(record, schema::kAttrStandardCode);
  mapping.mappedName = NonEmptyText(record, schema::kAttrMappedName);
  if (mapping.mappedName && target.recordClass == schema::kDisciplineClass) {
    Unfit(record.place, "a discipline has no mapped name");
  }
  if (mapping.empty()) {
    Unfit(record.place, "a mapping record needs a standard code or a mapped name");
  }
}

UnitDef ReadUnit(const RecordRef& record) {
  record.OnlyAttributes({schema::kAttrStandardCode, schema::kAttrValueNumber});
  const auto text = record.Text(schema::kAttrStandardCode);
  const auto number = record.Short(schema::kAttrValueNumber);
  if (!text || !number) {
    Unfit(record.place, "a unit record needs its text (" + AttributeKey(schema::kAttrStandardCode) + ") and number (" +
                            AttributeKey(schema::kAttrValueNumber) + ")");
  }
  return UnitDef{*text, *number, record.place};
}

}  // namespace

void ReadMappingStore(const std::vector<RecordRef>& records, CatalogDef& catalog) {
  const std::map<std::string, Target> targets = IndexTargets(catalog);
  for (const RecordRef& record : records) {
    if (record.recordClass == schema::kMappingClass) {
      ReadMapping(record, targets);
    } else {
      catalog.units.push_back(ReadUnit(record));
    }
  }
}

}  // namespace pevo::catalog::authoring
