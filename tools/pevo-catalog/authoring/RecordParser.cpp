#include "tools/pevo-catalog/authoring/RecordParser.h"

#include <algorithm>
#include <map>

#include "schema/CatalogSchema.h"
#include "schema/EntryLayouts.h"
#include "schema/ParameterTypes.h"
#include "tools/pevo-catalog/authoring/AllowedValues.h"
#include "tools/pevo-catalog/authoring/JsonFields.h"
#include "tools/pevo-catalog/authoring/MappingRecords.h"
#include "tools/pevo-catalog/authoring/RecordRef.h"
#include "tools/pevo-catalog/authoring/Suggestions.h"
#include "tools/pevo-catalog/authoring/RecordFormat.h"

namespace pevo::catalog::authoring {
namespace {

using nlohmann::json;

// A 16-bit word of an entry, 0 to 65535.
std::uint16_t ExpectWord(const json& value, const std::string& place) {
  if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > 65535) {
    Refuse(place, "expected an integer from 0 to 65535");
  }
  return static_cast<std::uint16_t>(value.get<std::int64_t>());
}

class RecordReader {
public:
  explicit RecordReader(Diagnostics* notes) : notes_(notes) {}

  CatalogDef Run(const json& document) {
    ObjectFields fields(document, "");
    const std::string format = fields.RequiredString("format");
    if (format != kRecordFormat) {
      Refuse("format", "expected " + Quoted(kRecordFormat) + ", not " + Quoted(format));
    }
    ObjectFields stores(fields.Require("stores"), "stores");
    const auto categoryStore = ReadStore(stores, "category", {schema::kDisciplineClass, schema::kCategoryClass});
    const auto propertyStore = ReadStore(stores, "property", {schema::kPropertyClass});
    const auto mappingStore = ReadStore(stores, "mapping", {schema::kMappingClass, schema::kUnitClass});
    stores.RefuseUnknownFields();
    fields.RefuseUnknownFields();

    for (const RecordRef& record : propertyStore) {
      catalog_.properties.push_back(ReadProperty(record));
    }
    for (const PropertyDef& property : catalog_.properties) {
      propertiesById_.emplace(*property.id, &property);
    }
    for (const RecordRef& record : categoryStore) {
      if (record.recordClass == schema::kCategoryClass) {
        if (!categoryRecords_.emplace(record.id, &record).second) {
          Refuse(record.place, "a second category record with id " + Quoted(record.id));
        }
      }
    }
    for (const RecordRef& record : categoryStore) {
      if (record.recordClass == schema::kDisciplineClass) {
        catalog_.disciplines.push_back(ReadDiscipline(record));
      }
    }
    for (const RecordRef& record : categoryStore) {
      if (record.recordClass == schema::kCategoryClass && placed_.count(record.id) == 0) {
        Unfit(record.place, "the category belongs to no discipline");
      }
    }
    ReadMappingStore(mappingStore, catalog_);
    return std::move(catalog_);
  }

private:
  static std::vector<RecordRef> ReadStore(ObjectFields& stores, const char* name,
                                          std::initializer_list<std::string_view> classes) {
    std::vector<RecordRef> records;
    const json* list = stores.OptionalArray(name);
    if (list == nullptr) {
      return records;
    }
    const std::string place = stores.PlaceOf(name);
    for (std::size_t i = 0; i < list->size(); ++i) {
      RecordRef record = ReadRecord((*list)[i], ElementPlace(place, i));
      const bool expected =
          std::any_of(classes.begin(), classes.end(), [&](std::string_view c) { return record.recordClass == c; });
      if (!expected) {
        Unfit(record.place, "class " + Quoted(record.recordClass) + " in the " + name + " store");
      }
      records.push_back(std::move(record));
    }
    return records;
  }

  static PropertyDef ReadProperty(const RecordRef& record) {
    record.OnlyAttributes({schema::kAttrName, schema::kAttrGroupName, schema::kAttrDescription,
                           schema::kAttrParameterType, schema::kAttrStorageType, schema::kAttrUnitType,
                           schema::kAttrValueEntries});
    PropertyDef property;
    property.id = record.id;
    property.name = record.Text(schema::kAttrName);
    property.group = record.Text(schema::kAttrGroupName);
    property.description = record.Text(schema::kAttrDescription);
    property.parameterType = record.Text(schema::kAttrParameterType);
    if (property.parameterType && schema::FindParameterType(*property.parameterType) == nullptr) {
      Unfit(record.AttrPlace(schema::kAttrParameterType),
            "unknown parameter type " + Quoted(*property.parameterType) +
                DidYouMean(*property.parameterType, ParameterTypeNames()));
    }
    property.storageType = record.Short(schema::kAttrStorageType);
    property.unitType.number = record.Short(schema::kAttrUnitType);
    property.place = record.place;
    property.mapping.place = record.place;
    if (const json* entries = record.EntryArray(schema::kAttrValueEntries)) {
      const std::string place = record.AttrPlace(schema::kAttrValueEntries);
      for (std::size_t i = 0; i < entries->size(); ++i) {
        ObjectFields fields((*entries)[i], ElementPlace(place, i));
        ValueDef value;
        value.number = fields.RequiredShort(schema::valueentry::kNumber.name);
        value.text = fields.RequiredString(schema::valueentry::kText.name);
        value.place = fields.place();
        value.mapping.place = fields.place();
        fields.RefuseUnknownFields();
        property.values.push_back(std::move(value));
      }
    }
    return property;
  }

  DisciplineDef ReadDiscipline(const RecordRef& record) {
    record.OnlyAttributes(
        {schema::kAttrCode, schema::kAttrName, schema::kAttrDescription, schema::kAttrOrder, schema::kAttrChildren});
    DisciplineDef discipline;
    discipline.id = record.id;
    const auto code = record.Text(schema::kAttrCode);
    const auto name = record.Text(schema::kAttrName);
    if (!code || code->empty()) {
      Unfit(record.place, "a discipline needs a code (attribute " + AttributeKey(schema::kAttrCode) + ")");
    }
    if (!name) {
      Unfit(record.place, "a discipline needs a name (attribute " + AttributeKey(schema::kAttrName) + ")");
    }
    discipline.code = *code;
    discipline.name = *name;
    discipline.description = record.Text(schema::kAttrDescription);
    discipline.order = record.Short(schema::kAttrOrder);
    discipline.place = record.place;
    discipline.mapping.place = record.place;
    discipline.categories = ReadChildren(record, 1);
    return discipline;
  }

  // The sub-categories of `parent`, which are at `level`. The level is
  // checked before they are read, so that no chain of records can take the
  // recursion deeper.
  std::vector<CategoryDef> ReadChildren(const RecordRef& parent, std::size_t level) {
    std::vector<CategoryDef> children;
    const json* ids = parent.Find(schema::kAttrChildren);
    if (ids == nullptr) {
      return children;
    }
    const std::string place = parent.AttrPlace(schema::kAttrChildren);
    ExpectArray(*ids, place);
    if (level > schema::kMaxCategoryDepth && !ids->empty()) {
      Unfit(place, "categories nested deeper than " + std::to_string(schema::kMaxCategoryDepth) + " levels");
    }
    for (std::size_t i = 0; i < ids->size(); ++i) {
      const std::string elementPlace = ElementPlace(place, i);
      const std::string id = ExpectString((*ids)[i], elementPlace);
      const auto found = categoryRecords_.find(id);
      if (found == categoryRecords_.end()) {
        Unfit(elementPlace, "no category record has the id " + Quoted(id));
      }
      const auto [first, inserted] = placed_.emplace(id, elementPlace);
      if (!inserted) {
        Unfit(found->second->place, "the category is listed at " + first->second + " and again at " + elementPlace);
      }
      children.push_back(ReadCategory(*found->second, level));
    }
    return children;
  }

  CategoryDef ReadCategory(const RecordRef& record, std::size_t level) {
    record.OnlyAttributes({schema::kAttrCode, schema::kAttrName, schema::kAttrDescription, schema::kAttrTechnicalCurve,
                           schema::kAttrComputeSpecification, schema::kAttrChildren, schema::kAttrPropertyEntries});
    CategoryDef category;
    category.id = record.id;
    category.code = record.Text(schema::kAttrCode);
    category.name = record.Text(schema::kAttrName);
    category.description = record.Text(schema::kAttrDescription);
    category.technicalCurve = record.Short(schema::kAttrTechnicalCurve).value_or(1) == 1;
    category.computeSpecification = record.Short(schema::kAttrComputeSpecification).value_or(0) == 1;
    category.place = record.place;
    category.mapping.place = record.place;
    if (const json* entries = record.EntryArray(schema::kAttrPropertyEntries)) {
      const std::string place = record.AttrPlace(schema::kAttrPropertyEntries);
      for (std::size_t i = 0; i < entries->size(); ++i) {
        category.properties.push_back(ReadPropertyUse((*entries)[i], ElementPlace(place, i)));
      }
    }
    category.categories = ReadChildren(record, level + 1);
    return category;
  }

  PropertyUseDef ReadPropertyUse(const json& entry, const std::string& place) const {
    ObjectFields fields(entry, place);
    PropertyUseDef use;
    use.place = place;
    namespace layout = schema::categoryentry;
    use.property = fields.RequiredString(layout::kPropertyId.name);
    const auto found = propertiesById_.find(use.property);
    if (found == propertiesById_.end()) {
      Unfit(place, "no property record has the id " + Quoted(use.property));
    }
    const auto flag = [&](const schema::EntryField& field) {
      const json* value = fields.Find(field.name);
      return (value ? ExpectWord(*value, fields.PlaceOf(field.name)) : field.defaultValue) != 0;
    };
    use.instance = flag(layout::kInstance);
    use.visible = flag(layout::kVisible);
    use.editable = flag(layout::kEditable);
    use.basic = !flag(layout::kNonBasic);
    const std::string allowed = fields.OptionalString(layout::kAllowedValues.name).value_or("");
    const std::vector<std::int16_t> items =
        ParseAllowedValuesText(allowed, fields.PlaceOf(layout::kAllowedValues.name));
    NoteIgnoredAllowedValues(items, *found->second, place);
    use.allowed = EffectiveAllowedValues(items, *found->second);
    fields.RefuseUnknownFields();
    return use;
  }

  // Warns of allowed values the category reader does not apply: those of a
  // property that is not a value list, and numbers that are none of its
  // values.
  void NoteIgnoredAllowedValues(const std::vector<std::int16_t>& items, const PropertyDef& property,
                                const std::string& place) const {
    if (notes_ == nullptr || items.empty()) return;
    if (property.parameterType != schema::kValueListType) {
      notes_->Warning(place, "allowed values for property " + Quoted(*property.id) + ", which is not a " +
                                 Quoted(schema::kValueListType) + ": the readers ignore them");
      return;
    }
    for (const std::int16_t number : items) {
      if (!property.HasValue(number)) {
        notes_->Warning(place, "allowed value " + std::to_string(number) + " is not a value of property " +
                                   Quoted(*property.id) + ": the readers ignore it");
      }
    }
  }

  Diagnostics* notes_;
  CatalogDef catalog_;
  std::map<std::string, const PropertyDef*> propertiesById_;
  std::map<std::string, const RecordRef*> categoryRecords_;
  std::map<std::string, std::string> placed_;  // category id -> where it is listed
};

}  // namespace

CatalogDef ParseRecords(const nlohmann::json& document, Diagnostics* notes) {
  return RecordReader(notes).Run(document);
}

}  // namespace pevo::catalog::authoring
