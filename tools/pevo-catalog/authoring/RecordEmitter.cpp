/*
 * Flattens the catalogue tree into three JSON arrays of records, one for each store. The Emitter's
 * constructor first builds lookups from property reference names to ids and from unit texts to
 * numbers; Run then walks disciplines, properties and units, and the Emit methods append to the
 * shared arrays as they go. The order of those walks is therefore the order of the records. Ids
 * are dereferenced and references looked up without a check of their own, so the catalogue must
 * already have its ids assigned and its references resolved.
 */
#include "tools/pevo-catalog/authoring/RecordEmitter.h"

#include <map>

#include "schema/AllowedValues.h"
#include "schema/CatalogSchema.h"
#include "schema/EntryLayouts.h"
#include "tools/pevo-catalog/authoring/DerivedIds.h"
#include "tools/pevo-catalog/authoring/JsonFields.h"
#include "tools/pevo-catalog/authoring/RecordFormat.h"

namespace pevo::catalog::authoring {
namespace {

using nlohmann::json;

// Each inner pair begins with a string, which makes nlohmann build an object from the list rather
// than an array of arrays. The attributes are taken by value so that callers can move them in.
json Record(std::string_view recordClass, const std::string& id, json attrs) {
  return json{{"class", std::string(recordClass)}, {"id", id}, {"attrs", std::move(attrs)}};
}

// The member name of an entry field.
std::string Member(const schema::EntryField& field) { return std::string(field.name); }

// The ids of `categories`, in their order.
json IdsOf(const std::vector<CategoryDef>& categories) {
  // Starts as an explicit array, because a default json is null. The callers skip empty lists, so
  // a record without children has no children attribute at all.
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
      // emplace keeps the first entry of a key, so if two properties shared a reference name, uses
      // would resolve to the earlier one. The unit texts below behave the same way.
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
      mappingStore_.push_back(Record(schema::kUnitClass, UnitRecordId(unit.text),
                                     json{{AttributeKey(schema::kAttrStandardCode), unit.text},
                                          {AttributeKey(schema::kAttrValueNumber), unit.number}}));
    }
    // The arrays are moved out, so an Emitter is good for one Run; EmitRecords makes a new one for
    // each call.
    return json{{"format", kRecordFormat},
                {"stores",
                 {{"category", std::move(categoryStore_)},
                  {"property", std::move(propertyStore_)},
                  {"mapping", std::move(mappingStore_)}}}};
  }

private:
  void EmitDiscipline(const DisciplineDef& discipline) {
    json attrs = {{AttributeKey(schema::kAttrCode), discipline.code},
                  {AttributeKey(schema::kAttrName), discipline.name}};
    SetIfPresent(attrs, AttributeKey(schema::kAttrDescription), discipline.description);
    if (discipline.order) {
      attrs[AttributeKey(schema::kAttrOrder)] = *discipline.order;
    }
    if (!discipline.categories.empty()) {
      attrs[AttributeKey(schema::kAttrChildren)] = IdsOf(discipline.categories);
    }
    categoryStore_.push_back(Record(schema::kDisciplineClass, *discipline.id, std::move(attrs)));
    // A mapping record directly follows the work on its own object and precedes that of its
    // children, which keeps the mapping store in the same depth-first order as the category store.
    EmitObjectMapping(*discipline.id, discipline.mapping, schema::kCategoryMapping);
    for (const CategoryDef& category : discipline.categories) {
      EmitCategory(category);
    }
  }

  void EmitCategory(const CategoryDef& category) {
    json attrs = json::object();
    SetIfPresent(attrs, AttributeKey(schema::kAttrCode), category.code);
    SetIfPresent(attrs, AttributeKey(schema::kAttrName), category.name);
    SetIfPresent(attrs, AttributeKey(schema::kAttrDescription), category.description);
    // Both flags are written even when false. DecodeCategory reads an absent technical-curve
    // attribute as true, so leaving out a false one would turn it on when the records are read
    // again.
    attrs[AttributeKey(schema::kAttrTechnicalCurve)] = category.technicalCurve ? 1 : 0;
    attrs[AttributeKey(schema::kAttrComputeSpecification)] = category.computeSpecification ? 1 : 0;
    if (!category.categories.empty()) {
      attrs[AttributeKey(schema::kAttrChildren)] = IdsOf(category.categories);
    }
    if (!category.properties.empty()) {
      json entries = json::array();
      for (const PropertyUseDef& use : category.properties) {
        entries.push_back(PropertyEntry(use));
      }
      attrs[AttributeKey(schema::kAttrPropertyEntries)] = std::move(entries);
    }
    categoryStore_.push_back(Record(schema::kCategoryClass, *category.id, std::move(attrs)));
    EmitObjectMapping(*category.id, category.mapping, schema::kCategoryMapping);
    for (const CategoryDef& child : category.categories) {
      EmitCategory(child);
    }
  }

  json PropertyEntry(const PropertyUseDef& use) const {
    namespace layout = schema::categoryentry;
    // Uses name a property by its reference name, while the record needs its id; at() throws
    // std::out_of_range for a name the constructor did not index. Flags become 0 or 1, the last
    // one inverted: a use that is visible and basic, but neither instance nor editable, gives 0,
    // 1, 0, 0 in the order below.
    return json{{Member(layout::kPropertyId), propertyIds_.at(use.property)},
                {Member(layout::kAllowedValues), schema::AllowedValuesText(use.allowed)},
                {Member(layout::kInstance), use.instance ? 1 : 0},
                {Member(layout::kVisible), use.visible ? 1 : 0},
                {Member(layout::kEditable), use.editable ? 1 : 0},
                {Member(layout::kNonBasic), use.basic ? 0 : 1}};
  }

  void EmitProperty(const PropertyDef& property) {
    json attrs = json::object();
    SetIfPresent(attrs, AttributeKey(schema::kAttrName), property.name);
    SetIfPresent(attrs, AttributeKey(schema::kAttrGroupName), property.group);
    SetIfPresent(attrs, AttributeKey(schema::kAttrDescription), property.description);
    SetIfPresent(attrs, AttributeKey(schema::kAttrParameterType), property.parameterType);
    if (property.storageType) {
      attrs[AttributeKey(schema::kAttrStorageType)] = *property.storageType;
    }
    // An explicit number wins over a unit text. With only a text, the number comes from the
    // catalogue's units: if the unit "m" has number 3, a property naming "m" gets 3. With neither,
    // the attribute is left out.
    if (property.unitType.number) {
      attrs[AttributeKey(schema::kAttrUnitType)] = *property.unitType.number;
    } else if (property.unitType.unitText) {
      attrs[AttributeKey(schema::kAttrUnitType)] = unitNumbers_.at(*property.unitType.unitText);
    }
    if (!property.values.empty()) {
      json entries = json::array();
      for (const ValueDef& value : property.values) {
        entries.push_back(
            json{{Member(schema::valueentry::kNumber), value.number}, {Member(schema::valueentry::kText), value.text}});
      }
      attrs[AttributeKey(schema::kAttrValueEntries)] = std::move(entries);
    }
    propertyStore_.push_back(Record(schema::kPropertyClass, *property.id, std::move(attrs)));
    EmitObjectMapping(*property.id, property.mapping, schema::kPropertyMapping);
    for (const ValueDef& value : property.values) {
      // A value without a standard code gets no mapping record. The record names the property as
      // its mapped object, so the value number is what tells the values of one property apart:
      // code "A" on value 2 of property P gives mapped object P with value number 2.
      if (value.mapping.standardCode) {
        mappingStore_.push_back(Record(schema::kMappingClass, ValueMappingRecordId(*property.id, value.number),
                                       json{{AttributeKey(schema::kAttrMappedObject), *property.id},
                                            {AttributeKey(schema::kAttrStandardCode), *value.mapping.standardCode},
                                            {AttributeKey(schema::kAttrObjectKind), schema::kPropertyMapping},
                                            {AttributeKey(schema::kAttrEntryKind), schema::kValueEntry},
                                            {AttributeKey(schema::kAttrValueNumber), value.number}}));
      }
    }
  }

  // The mapping record of a discipline, category or property itself, when
  // it has a standard code or a mapped name.
  void EmitObjectMapping(const std::string& objectId, const MappingDef& mapping, int objectKind) {
    if (mapping.empty()) {
      return;
    }
    // The entry kind separates this record from those of a property's values, which carry the same
    // mapped object and object kind.
    json attrs = {{AttributeKey(schema::kAttrMappedObject), objectId},
                  {AttributeKey(schema::kAttrObjectKind), objectKind},
                  {AttributeKey(schema::kAttrEntryKind), schema::kObjectEntry}};
    SetIfPresent(attrs, AttributeKey(schema::kAttrMappedName), mapping.mappedName);
    SetIfPresent(attrs, AttributeKey(schema::kAttrStandardCode), mapping.standardCode);
    mappingStore_.push_back(Record(schema::kMappingClass, MappingRecordId(objectId), std::move(attrs)));
  }

  // Held by reference, so the catalogue must outlive the Emitter.
  const CatalogDef& catalog_;
  std::map<std::string, std::string> propertyIds_;
  std::map<std::string, std::int16_t> unitNumbers_;
  // Explicit arrays make a store without records come out as [] rather than null.
  json categoryStore_ = json::array();
  json propertyStore_ = json::array();
  json mappingStore_ = json::array();
};

}  // namespace

nlohmann::json EmitRecords(const CatalogDef& catalog) { return Emitter(catalog).Run(); }

}  // namespace pevo::catalog::authoring
