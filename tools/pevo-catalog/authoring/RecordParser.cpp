#include "tools/pevo-catalog/authoring/RecordParser.h"

#include <algorithm>
#include <map>

#include "tools/pevo-catalog/authoring/AllowedValues.h"
#include "tools/pevo-catalog/authoring/JsonFields.h"
#include "tools/pevo-catalog/authoring/ParameterTypes.h"
#include "tools/pevo-catalog/authoring/RecordAttributes.h"

namespace pevo::catalog::authoring {
namespace {

using nlohmann::json;

[[noreturn]] void Unfit(const std::string& place, const std::string& reason) {
  Refuse(place, "cannot be written in the authoring form: " + reason);
}

// One record of a store, its attributes still in JSON.
struct RecordRef {
  std::string recordClass;
  std::string id;
  const json* attrs = nullptr;
  std::string place;

  std::string AttrPlace(const char* attribute) const {
    return FieldPlace(FieldPlace(place, "attrs"), attribute);
  }
  const json* Find(const char* attribute) const {
    const auto found = attrs->find(attribute);
    return found == attrs->end() ? nullptr : &*found;
  }
  std::optional<std::string> Text(const char* attribute) const {
    const json* value = Find(attribute);
    return value ? std::optional(ExpectString(*value, AttrPlace(attribute))) : std::nullopt;
  }
  std::optional<std::int16_t> Short(const char* attribute) const {
    const json* value = Find(attribute);
    return value ? std::optional(ExpectShort(*value, AttrPlace(attribute))) : std::nullopt;
  }
  // The array form of a byte-array attribute; refused in hex form.
  const json* EntryArray(const char* attribute) const {
    const json* value = Find(attribute);
    if (value != nullptr && !value->is_array()) {
      Unfit(AttrPlace(attribute), "byte array not made of whole entries");
    }
    return value;
  }
  // Refuses an attribute not among `allowed`.
  void OnlyAttributes(std::initializer_list<const char*> allowed) const {
    for (const auto& member : attrs->items()) {
      const bool known = std::any_of(allowed.begin(), allowed.end(),
                                     [&](const char* a) { return member.key() == a; });
      if (!known) {
        Unfit(place, "attribute " + member.key() + " is not one of class " + recordClass);
      }
    }
  }
};

RecordRef ReadRecord(const json& value, const std::string& place) {
  ObjectFields fields(value, place);
  RecordRef record;
  record.recordClass = fields.RequiredString("class");
  record.id = fields.RequiredNonEmptyString("id");
  record.attrs = &fields.Require("attrs");
  if (!record.attrs->is_object()) {
    Refuse(fields.PlaceOf("attrs"), "expected an object");
  }
  record.place = place;
  fields.RefuseUnknownFields();
  return record;
}

// A 16-bit word of an entry, 0 to 65535.
std::uint16_t ExpectWord(const json& value, const std::string& place) {
  if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
      value.get<std::int64_t>() > 65535) {
    Refuse(place, "expected an integer from 0 to 65535");
  }
  return static_cast<std::uint16_t>(value.get<std::int64_t>());
}

class RecordReader {
public:
  CatalogDef Run(const json& document) {
    ObjectFields fields(document, "");
    const std::string format = fields.RequiredString("format");
    if (format != kRecordFormat) {
      Refuse("format", "expected " + Quoted(kRecordFormat) + ", not " + Quoted(format));
    }
    ObjectFields stores(fields.Require("stores"), "stores");
    const auto categoryStore = ReadStore(stores, "category", {kDisciplineClass, kCategoryClass});
    const auto propertyStore = ReadStore(stores, "property", {kPropertyClass});
    const auto mappingStore = ReadStore(stores, "mapping", {kMappingClass, kUnitClass});
    stores.RefuseUnknownFields();
    fields.RefuseUnknownFields();

    for (const RecordRef& record : propertyStore) {
      catalog_.properties.push_back(ReadProperty(record));
    }
    for (const PropertyDef& property : catalog_.properties) {
      propertiesById_.emplace(*property.id, &property);
    }
    for (const RecordRef& record : categoryStore) {
      if (record.recordClass == kCategoryClass) {
        if (!categoryRecords_.emplace(record.id, &record).second) {
          Refuse(record.place, "a second category record with id " + Quoted(record.id));
        }
      }
    }
    for (const RecordRef& record : categoryStore) {
      if (record.recordClass == kDisciplineClass) {
        catalog_.disciplines.push_back(ReadDiscipline(record));
      }
    }
    for (const RecordRef& record : categoryStore) {
      if (record.recordClass == kCategoryClass && placed_.count(record.id) == 0) {
        Unfit(record.place, "the category belongs to no discipline");
      }
    }
    IndexMappingTargets();
    for (const RecordRef& record : mappingStore) {
      if (record.recordClass == kMappingClass) {
        ReadMapping(record);
      } else {
        catalog_.units.push_back(ReadUnit(record));
      }
    }
    return std::move(catalog_);
  }

private:
  // A mapping record's target: the item and, for a property, its values.
  struct Target {
    MappingDef* mapping = nullptr;
    const char* recordClass = nullptr;
    PropertyDef* property = nullptr;
  };

  static std::vector<RecordRef> ReadStore(ObjectFields& stores, const char* name,
                                          std::initializer_list<const char*> classes) {
    std::vector<RecordRef> records;
    const json* list = stores.OptionalArray(name);
    if (list == nullptr) {
      return records;
    }
    const std::string place = stores.PlaceOf(name);
    for (std::size_t i = 0; i < list->size(); ++i) {
      RecordRef record = ReadRecord((*list)[i], ElementPlace(place, i));
      const bool expected = std::any_of(classes.begin(), classes.end(),
                                        [&](const char* c) { return record.recordClass == c; });
      if (!expected) {
        Unfit(record.place, "class " + Quoted(record.recordClass) + " in the " + name + " store");
      }
      records.push_back(std::move(record));
    }
    return records;
  }

  static PropertyDef ReadProperty(const RecordRef& record) {
    record.OnlyAttributes({kAttrName, kAttrGroupName, kAttrDescription, kAttrParameterType,
                           kAttrStorageType, kAttrUnitType, kAttrValueEntries});
    PropertyDef property;
    property.id = record.id;
    property.name = record.Text(kAttrName);
    property.group = record.Text(kAttrGroupName);
    property.description = record.Text(kAttrDescription);
    property.parameterType = record.Text(kAttrParameterType);
    if (property.parameterType && !IsParameterTypeName(*property.parameterType)) {
      Unfit(record.AttrPlace(kAttrParameterType),
            "unknown parameter type " + Quoted(*property.parameterType));
    }
    property.storageType = record.Short(kAttrStorageType);
    property.unitType.number = record.Short(kAttrUnitType);
    property.place = record.place;
    property.mapping.place = record.place;
    if (const json* entries = record.EntryArray(kAttrValueEntries)) {
      const std::string place = record.AttrPlace(kAttrValueEntries);
      for (std::size_t i = 0; i < entries->size(); ++i) {
        ObjectFields fields((*entries)[i], ElementPlace(place, i));
        ValueDef value;
        value.number = fields.RequiredShort("number");
        value.text = fields.RequiredString("text");
        value.place = fields.place();
        value.mapping.place = fields.place();
        fields.RefuseUnknownFields();
        property.values.push_back(std::move(value));
      }
    }
    return property;
  }

  DisciplineDef ReadDiscipline(const RecordRef& record) {
    record.OnlyAttributes({kAttrCode, kAttrName, kAttrDescription, kAttrOrder, kAttrChildren});
    DisciplineDef discipline;
    discipline.id = record.id;
    const auto code = record.Text(kAttrCode);
    const auto name = record.Text(kAttrName);
    if (!code || code->empty()) {
      Unfit(record.place, "a discipline needs a code (attribute 1600)");
    }
    if (!name) {
      Unfit(record.place, "a discipline needs a name (attribute 1503)");
    }
    discipline.code = *code;
    discipline.name = *name;
    discipline.description = record.Text(kAttrDescription);
    discipline.order = record.Short(kAttrOrder);
    discipline.place = record.place;
    discipline.mapping.place = record.place;
    discipline.categories = ReadChildren(record);
    return discipline;
  }

  std::vector<CategoryDef> ReadChildren(const RecordRef& parent) {
    std::vector<CategoryDef> children;
    const json* ids = parent.Find(kAttrChildren);
    if (ids == nullptr) {
      return children;
    }
    const std::string place = parent.AttrPlace(kAttrChildren);
    ExpectArray(*ids, place);
    for (std::size_t i = 0; i < ids->size(); ++i) {
      const std::string elementPlace = ElementPlace(place, i);
      const std::string id = ExpectString((*ids)[i], elementPlace);
      const auto found = categoryRecords_.find(id);
      if (found == categoryRecords_.end()) {
        Unfit(elementPlace, "no category record has the id " + Quoted(id));
      }
      const auto [first, inserted] = placed_.emplace(id, elementPlace);
      if (!inserted) {
        Unfit(found->second->place, "the category is listed at " + first->second +
                                        " and again at " + elementPlace);
      }
      children.push_back(ReadCategory(*found->second));
    }
    return children;
  }

  CategoryDef ReadCategory(const RecordRef& record) {
    record.OnlyAttributes({kAttrCode, kAttrName, kAttrDescription, kAttrTechnicalCurve,
                           kAttrComputeSpecification, kAttrChildren, kAttrPropertyEntries});
    CategoryDef category;
    category.id = record.id;
    category.code = record.Text(kAttrCode);
    category.name = record.Text(kAttrName);
    category.description = record.Text(kAttrDescription);
    category.technicalCurve = record.Short(kAttrTechnicalCurve).value_or(1) == 1;
    category.computeSpecification = record.Short(kAttrComputeSpecification).value_or(0) == 1;
    category.place = record.place;
    category.mapping.place = record.place;
    if (const json* entries = record.EntryArray(kAttrPropertyEntries)) {
      const std::string place = record.AttrPlace(kAttrPropertyEntries);
      for (std::size_t i = 0; i < entries->size(); ++i) {
        category.properties.push_back(ReadPropertyUse((*entries)[i], ElementPlace(place, i)));
      }
    }
    category.categories = ReadChildren(record);
    return category;
  }

  PropertyUseDef ReadPropertyUse(const json& entry, const std::string& place) const {
    ObjectFields fields(entry, place);
    PropertyUseDef use;
    use.place = place;
    use.property = fields.RequiredString("property");
    const auto found = propertiesById_.find(use.property);
    if (found == propertiesById_.end()) {
      Unfit(place, "no property record has the id " + Quoted(use.property));
    }
    const auto word = [&](const char* key, std::uint16_t fallback) {
      const json* value = fields.Find(key);
      return value ? ExpectWord(*value, fields.PlaceOf(key)) : fallback;
    };
    use.instance = word("instance", 0) != 0;
    use.visible = word("visible", 1) != 0;
    use.editable = word("editable", 0) != 0;
    use.basic = word("nonBasic", 0) == 0;
    const std::string allowed = fields.OptionalString("allowed").value_or("");
    use.allowed = EffectiveAllowedValues(ParseAllowedValuesText(allowed, fields.PlaceOf("allowed")),
                                         *found->second);
    fields.RefuseUnknownFields();
    return use;
  }

  void IndexCategoryTargets(std::vector<CategoryDef>& categories) {
    for (CategoryDef& category : categories) {
      targets_.emplace(*category.id, Target{&category.mapping, kCategoryClass, nullptr});
      IndexCategoryTargets(category.categories);
    }
  }

  void IndexMappingTargets() {
    for (DisciplineDef& discipline : catalog_.disciplines) {
      targets_.emplace(*discipline.id, Target{&discipline.mapping, kDisciplineClass, nullptr});
      IndexCategoryTargets(discipline.categories);
    }
    for (PropertyDef& property : catalog_.properties) {
      targets_.emplace(*property.id, Target{&property.mapping, kPropertyClass, &property});
    }
  }

  void ReadMapping(const RecordRef& record) {
    record.OnlyAttributes({kAttrMappedName, kAttrMappedObject, kAttrStandardCode,
                           kAttrObjectKind, kAttrEntryKind, kAttrValueNumber});
    const auto objectId = record.Text(kAttrMappedObject);
    if (!objectId) {
      Unfit(record.place, "a mapping record needs attribute 1508");
    }
    const auto target = targets_.find(*objectId);
    if (target == targets_.end()) {
      Unfit(record.place, "no discipline, category or property has the id " + Quoted(*objectId));
    }
    const bool ofProperty = target->second.property != nullptr;
    const auto objectKind = record.Short(kAttrObjectKind);
    const auto entryKind = record.Short(kAttrEntryKind);
    const int expectedKind = ofProperty ? kPropertyMapping : kCategoryMapping;
    if (objectKind != expectedKind) {
      Unfit(record.place, "attribute 1100 of a mapping record of a " +
                              std::string(target->second.recordClass) + " record must be " +
                              std::to_string(expectedKind));
    }
    if (ofProperty && entryKind == kValueEntry) {
      ReadValueMapping(record, *target->second.property);
      return;
    }
    if (entryKind != kObjectEntry || record.Find(kAttrValueNumber) != nullptr) {
      Unfit(record.place, "attribute 1110 must be 0, and 1111 absent, in the mapping record "
                          "of the item itself");
    }
    MappingDef& mapping = *target->second.mapping;
    RefuseSecondMapping(mapping, record);
    mapping.standardCode = NonEmptyText(record, kAttrStandardCode);
    mapping.mappedName = NonEmptyText(record, kAttrMappedName);
    if (mapping.mappedName && target->second.recordClass == kDisciplineClass) {
      Unfit(record.place, "a discipline has no mapped name");
    }
    if (mapping.empty()) {
      Unfit(record.place, "a mapping record needs a standard code or a mapped name");
    }
  }

  static void ReadValueMapping(const RecordRef& record, PropertyDef& property) {
    const auto number = record.Short(kAttrValueNumber);
    const auto code = NonEmptyText(record, kAttrStandardCode);
    if (!number || !code || record.Find(kAttrMappedName) != nullptr) {
      Unfit(record.place, "the mapping record of a value needs 1111 and 1509, and no 1507");
    }
    const auto value = std::find_if(property.values.begin(), property.values.end(),
                                    [&](const ValueDef& v) { return v.number == *number; });
    if (value == property.values.end()) {
      Unfit(record.place, "property " + Quoted(*property.id) + " has no value " +
                              std::to_string(*number));
    }
    RefuseSecondMapping(value->mapping, record);
    value->mapping.standardCode = code;
  }

  static void RefuseSecondMapping(MappingDef& mapping, const RecordRef& record) {
    if (!mapping.empty()) {
      Unfit(record.place, "a second mapping record for the same item (the first is at " +
                              mapping.place + ")");
    }
    mapping.place = record.place;
  }

  static std::optional<std::string> NonEmptyText(const RecordRef& record,
                                                 const char* attribute) {
    auto text = record.Text(attribute);
    if (text && text->empty()) {
      Unfit(record.AttrPlace(attribute), "the text is empty");
    }
    return text;
  }

  static UnitDef ReadUnit(const RecordRef& record) {
    record.OnlyAttributes({kAttrStandardCode, kAttrValueNumber});
    const auto text = record.Text(kAttrStandardCode);
    const auto number = record.Short(kAttrValueNumber);
    if (!text || !number) {
      Unfit(record.place, "a unit record needs its text (1509) and number (1111)");
    }
    return UnitDef{*text, *number, record.place};
  }

  CatalogDef catalog_;
  std::map<std::string, const PropertyDef*> propertiesById_;
  std::map<std::string, const RecordRef*> categoryRecords_;
  std::map<std::string, std::string> placed_;  // category id -> where it is listed
  std::map<std::string, Target> targets_;
};

}  // namespace

CatalogDef ParseRecords(const nlohmann::json& document) { return RecordReader().Run(document); }

}  // namespace pevo::catalog::authoring
