#include "tools/pevo-catalog/authoring/RecordEmitter.h"

#include <map>

#include "tools/pevo-catalog/authoring/AllowedValues.h"
#include "tools/pevo-catalog/authoring/DerivedIds.h"
#include "tools/pevo-catalog/authoring/JsonFields.h"
#include "tools/pevo-catalog/authoring/RecordAttributes.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"

namespace pevo::catalog::authoring {
namespace {

using nlohmann::json;

json Record(const char* recordClass, const std::string& id, json attrs) {
  return json{{"class", recordClass}, {"id", id}, {"attrs", std::move(attrs)}};
}

// The ids of `categories`, in their order.
json IdsOf(const std::vector<CategoryDef>& categories) {
  json ids = json::array();
  for (const CategoryDef& category : categories) {
    ids.push_back(*category.id);
  }
  return ids;
}

class Emitter {
public:
  explicit Emitter(const CatalogDef& catalog) : catalog_(catalog) {
    for (const PropertyDef& property : catalog.properties) {
      propertyIds_.emplace(property.ReferenceName(), *property.id);
    }
    for (const UnitDef& unit : catalog.units) {
      unitNumbers_.emplace(unit.text, unit.number);
    }
  }

  json Run() {
    for (const DisciplineDef& discipline : catalog_.disciplines) {
      EmitDiscipline(discipline);
    }
    for (const PropertyDef& property : catalog_.properties) {
      EmitProperty(property);
    }
    for (const UnitDef& unit : catalog_.units) {
      mappingStore_.push_back(Record(kUnitClass, UnitRecordId(unit.text),
                                     json{{kAttrStandardCode, unit.text},
                                          {kAttrValueNumber, unit.number}}));
    }
    return json{{"format", kRecordFormat},
                {"stores",
                 {{"category", std::move(categoryStore_)},
                  {"property", std::move(propertyStore_)},
                  {"mapping", std::move(mappingStore_)}}}};
  }

private:
  void EmitDiscipline(const DisciplineDef& discipline) {
    json attrs = {{kAttrCode, discipline.code}, {kAttrName, discipline.name}};
    SetIfPresent(attrs, kAttrDescription, discipline.description);
    if (discipline.order) {
      attrs[kAttrOrder] = *discipline.order;
    }
    if (!discipline.categories.empty()) {
      attrs[kAttrChildren] = IdsOf(discipline.categories);
    }
    categoryStore_.push_back(Record(kDisciplineClass, *discipline.id, std::move(attrs)));
    EmitObjectMapping(*discipline.id, discipline.mapping, kCategoryMapping);
    for (const CategoryDef& category : discipline.categories) {
      EmitCategory(category);
    }
  }

  void EmitCategory(const CategoryDef& category) {
    json attrs = json::object();
    SetIfPresent(attrs, kAttrCode, category.code);
    SetIfPresent(attrs, kAttrName, category.name);
    SetIfPresent(attrs, kAttrDescription, category.description);
    attrs[kAttrTechnicalCurve] = category.technicalCurve ? 1 : 0;
    attrs[kAttrComputeSpecification] = category.computeSpecification ? 1 : 0;
    if (!category.categories.empty()) {
      attrs[kAttrChildren] = IdsOf(category.categories);
    }
    if (!category.properties.empty()) {
      json entries = json::array();
      for (const PropertyUseDef& use : category.properties) {
        entries.push_back(PropertyEntry(use));
      }
      attrs[kAttrPropertyEntries] = std::move(entries);
    }
    categoryStore_.push_back(Record(kCategoryClass, *category.id, std::move(attrs)));
    EmitObjectMapping(*category.id, category.mapping, kCategoryMapping);
    for (const CategoryDef& child : category.categories) {
      EmitCategory(child);
    }
  }

  json PropertyEntry(const PropertyUseDef& use) const {
    return json{{"property", propertyIds_.at(use.property)},
                {"allowed", AllowedValuesText(use.allowed)},
                {"instance", use.instance ? 1 : 0},
                {"visible", use.visible ? 1 : 0},
                {"editable", use.editable ? 1 : 0},
                {"nonBasic", use.basic ? 0 : 1}};
  }

  void EmitProperty(const PropertyDef& property) {
    json attrs = json::object();
    SetIfPresent(attrs, kAttrName, property.name);
    SetIfPresent(attrs, kAttrGroupName, property.group);
    SetIfPresent(attrs, kAttrDescription, property.description);
    SetIfPresent(attrs, kAttrParameterType, property.parameterType);
    if (property.storageType) {
      attrs[kAttrStorageType] = *property.storageType;
    }
    if (property.unitType.number) {
      attrs[kAttrUnitType] = *property.unitType.number;
    } else if (property.unitType.unitText) {
      attrs[kAttrUnitType] = unitNumbers_.at(*property.unitType.unitText);
    }
    if (!property.values.empty()) {
      json entries = json::array();
      for (const ValueDef& value : property.values) {
        entries.push_back(json{{"number", value.number}, {"text", value.text}});
      }
      attrs[kAttrValueEntries] = std::move(entries);
    }
    propertyStore_.push_back(Record(kPropertyClass, *property.id, std::move(attrs)));
    EmitObjectMapping(*property.id, property.mapping, kPropertyMapping);
    for (const ValueDef& value : property.values) {
      if (value.mapping.standardCode) {
        mappingStore_.push_back(
            Record(kMappingClass, ValueMappingRecordId(*property.id, value.number),
                   json{{kAttrMappedObject, *property.id},
                        {kAttrStandardCode, *value.mapping.standardCode},
                        {kAttrObjectKind, kPropertyMapping},
                        {kAttrEntryKind, kValueEntry},
                        {kAttrValueNumber, value.number}}));
      }
    }
  }

  // The mapping record of a discipline, category or property itself, when
  // it has a standard code or a mapped name.
  void EmitObjectMapping(const std::string& objectId, const MappingDef& mapping,
                         int objectKind) {
    if (mapping.empty()) {
      return;
    }
    json attrs = {{kAttrMappedObject, objectId},
                  {kAttrObjectKind, objectKind},
                  {kAttrEntryKind, kObjectEntry}};
    SetIfPresent(attrs, kAttrMappedName, mapping.mappedName);
    SetIfPresent(attrs, kAttrStandardCode, mapping.standardCode);
    mappingStore_.push_back(Record(kMappingClass, MappingRecordId(objectId), std::move(attrs)));
  }

  const CatalogDef& catalog_;
  std::map<std::string, std::string> propertyIds_;
  std::map<std::string, std::int16_t> unitNumbers_;
  json categoryStore_ = json::array();
  json propertyStore_ = json::array();
  json mappingStore_ = json::array();
};

}  // namespace

nlohmann::json EmitRecords(const CatalogDef& catalog) { return Emitter(catalog).Run(); }

}  // namespace pevo::catalog::authoring
