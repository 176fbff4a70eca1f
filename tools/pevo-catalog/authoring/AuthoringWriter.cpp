#include "tools/pevo-catalog/authoring/AuthoringWriter.h"

#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/authoring/JsonFields.h"

namespace pevo::catalog::authoring {
namespace {

using nlohmann::json;

void SetMapping(json& object, const MappingDef& mapping) {
  SetIfPresent(object, "standardCode", mapping.standardCode);
  SetIfPresent(object, "mappedName", mapping.mappedName);
}

json WriteValue(const ValueDef& value) {
  json object = {{"number", value.number}, {"text", value.text}};
  SetMapping(object, value.mapping);
  return object;
}

class Writer {
public:
  explicit Writer(const std::vector<UnitDef>& units) : units_(units) {}

  static json WriteDiscipline(const DisciplineDef& discipline) {
    json object = {{"code", discipline.code}, {"name", discipline.name}};
    SetIfPresent(object, "id", discipline.id);
    SetIfPresent(object, "description", discipline.description);
    SetIfPresent(object, "order", discipline.order);
    SetMapping(object, discipline.mapping);
    SetCategories(object, discipline.categories);
    return object;
  }

  json WriteProperty(const PropertyDef& property) const {
    json object = json::object();
    SetIfPresent(object, "key", property.key);
    SetIfPresent(object, "id", property.id);
    SetIfPresent(object, "name", property.name);
    SetIfPresent(object, "group", property.group);
    SetIfPresent(object, "description", property.description);
    SetIfPresent(object, "parameterType", property.parameterType);
    SetIfPresent(object, "storageType", property.storageType);
    if (property.unitType.unitText) {
      object["unitType"] = *property.unitType.unitText;
    } else if (property.unitType.number) {
      object["unitType"] = UnitTypeOf(*property.unitType.number);
    }
    SetMapping(object, property.mapping);
    if (!property.values.empty()) {
      json& list = object["values"] = json::array();
      for (const ValueDef& value : property.values) {
        list.push_back(WriteValue(value));
      }
    }
    return object;
  }

private:

  static void SetCategories(json& object, const std::vector<CategoryDef>& categories) {
    if (categories.empty()) {
      return;
    }
    json& list = object["categories"] = json::array();
    for (const CategoryDef& category : categories) {
      list.push_back(WriteCategory(category));
    }
  }

  static json WriteCategory(const CategoryDef& category) {
    json object = json::object();
    SetIfPresent(object, "id", category.id);
    SetIfPresent(object, "code", category.code);
    SetIfPresent(object, "name", category.name);
    SetIfPresent(object, "description", category.description);
    if (category.technicalCurve) {
      object["technicalCurve"] = true;
    }
    if (category.computeSpecification) {
      object["computeSpecification"] = true;
    }
    SetMapping(object, category.mapping);
    if (!category.properties.empty()) {
      json& list = object["properties"] = json::array();
      for (const PropertyUseDef& use : category.properties) {
        list.push_back(WritePropertyUse(use));
      }
    }
    SetCategories(object, category.categories);
    return object;
  }

  static json WritePropertyUse(const PropertyUseDef& use) {
    if (use.HasDefaultFlags() && use.allowed.empty()) {
      return use.property;
    }
    json object = {{"property", use.property}};
    const PropertyUseDef defaults;
    if (use.instance != defaults.instance) {
      object["instance"] = use.instance;
    }
    if (use.visible != defaults.visible) {
      object["visible"] = use.visible;
    }
    if (use.editable != defaults.editable) {
      object["editable"] = use.editable;
    }
    if (use.basic != defaults.basic) {
      object["basic"] = use.basic;
    }
    if (!use.allowed.empty()) {
      object["allowed"] = use.allowed;
    }
    return object;
  }

  // The text of the one unit numbered `number`, or the number itself when
  // no unit or several units carry it.
  json UnitTypeOf(std::int16_t number) const {
    const UnitDef* match = nullptr;
    for (const UnitDef& unit : units_) {
      if (unit.number == number) {
        if (match != nullptr) {
          return number;
        }
        match = &unit;
      }
    }
    return match != nullptr ? json(match->text) : json(number);
  }

  const std::vector<UnitDef>& units_;
};

}  // namespace

nlohmann::json WriteAuthoring(const CatalogDef& catalog) {
  json document = {{"format", kAuthoringFormat}};
  json& disciplines = document["disciplines"] = json::array();
  for (const DisciplineDef& discipline : catalog.disciplines) disciplines.push_back(WriteDiscipline(discipline));
  json& properties = document["properties"] = json::array();
  for (const PropertyDef& property : catalog.properties) properties.push_back(WriteProperty(property, catalog.units));
  json& units = document["units"] = json::array();
  for (const UnitDef& unit : catalog.units) units.push_back(WriteUnit(unit));
  return document;
}

nlohmann::json WriteDiscipline(const DisciplineDef& discipline) { return Writer::WriteDiscipline(discipline); }

nlohmann::json WriteProperty(const PropertyDef& property, const std::vector<UnitDef>& units) {
  return Writer(units).WriteProperty(property);
}

nlohmann::json WriteUnit(const UnitDef& unit) { return json{{"text", unit.text}, {"number", unit.number}}; }

}  // namespace pevo::catalog::authoring
