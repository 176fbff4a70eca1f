/*
 * Writes the model as the JSON of an authoring document and, as a separate step, puts such JSON
 * into a readable member order. WriteAuthoring leaves out optional fields that are unset and flags
 * at their default, which the parser fills in again. Since nlohmann::json sorts members by name,
 * InAuthoringOrder copies a document into ordered_json, tracking the kind of each object to pick
 * its order. A member added to the writer also belongs in MemberOrder, or it comes after the
 * listed ones.
 */
#include "tools/pevo-catalog/authoring/AuthoringWriter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/authoring/JsonFields.h"

namespace pevo::catalog::authoring {
namespace {

using nlohmann::json;

// Puts the mapping's fields straight into the item's object, where ParseMapping looks for them.
void SetMapping(json& object, const MappingDef& mapping) {
  SetIfPresent(object, "standardCode", mapping.standardCode);
  SetIfPresent(object, "mappedName", mapping.mappedName);
}

// Number and text are written even when 0 or empty, because ParseValue requires both.
json WriteValue(const ValueDef& value) {
  json object = {{"number", value.number}, {"text", value.text}};
  SetIfPresent(object, "standardCode", value.mapping.standardCode);
  return object;
}

// Only a property's unit type needs the unit table, so the functions that do not lead to it are
// static and work without a Writer.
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
    // A unit text held by the model is written as it stands; only a bare number is looked up in
    // the table.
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
    // No member is written for an empty list, which ParseList reads back as an empty list.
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
    // Written only when true, as ParseCategory takes a missing flag for false.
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

  // Picks the shortest form that reads back the same. The `object` mark is not consulted, so a use
  // once written as an object with nothing but defaults comes out as its key alone.
  static json WritePropertyUse(const PropertyUseDef& use) {
    // HasDefaultFlags does not look at `allowed`, hence the second test: the key alone would lose
    // the allowed values.
    if (use.HasDefaultFlags() && use.allowed.empty()) {
      return use.property;
    }
    json object = {{"property", use.property}};
    // Comparing with a fresh use follows the initial values in PropertyUseDef. HasDefaultFlags
    // spells the same defaults out by hand, so a changed default must be changed there too.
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
    // With units "mm" = 1, "m" = 2 and "metre" = 2, the number 1 gives "mm", while 2 stays 2
    // because either text would be a guess.
    const UnitDef* match = nullptr;
    for (const UnitDef& unit : units_) {
      if (unit.number == number) {
        if (match != nullptr) {
          return number;
        }
        match = &unit;
      }
    }
    // Both branches are made json, as a text and a number have no common type for the conditional.
    return match != nullptr ? json(match->text) : json(number);
  }

  // Not a copy: the table must outlive the Writer.
  const std::vector<UnitDef>& units_;
};

// The kinds of object of an authoring document, each with its members' order.
enum class ObjectKind { kDocument, kDiscipline, kCategory, kPropertyUse, kProperty, kValue, kUnit, kOther };

// The lists only rank members and do not filter them: Ordered still writes a name missing here,
// after the listed ones. They are built once, so the returned reference stays valid.
const std::vector<std::string>& MemberOrder(ObjectKind kind) {
  static const std::vector<std::string> document{"format", "disciplines", "properties", "units"};
  static const std::vector<std::string> discipline{"code",  "name",         "id",        "description",
                                                   "order", "standardCode", "categories"};
  static const std::vector<std::string> category{
      "code",         "name",       "id",         "description", "technicalCurve", "computeSpecification",
      "standardCode", "mappedName", "properties", "categories"};
  static const std::vector<std::string> use{"property", "instance", "visible", "editable", "basic", "allowed"};
  static const std::vector<std::string> property{"key",          "name",          "id",          "group",
                                                 "description",  "parameterType", "storageType", "unitType",
                                                 "standardCode", "mappedName",    "values"};
  static const std::vector<std::string> value{"number", "text", "standardCode"};
  static const std::vector<std::string> unit{"text", "number"};
  static const std::vector<std::string> none;
  switch (kind) {
    case ObjectKind::kDocument: return document;
    case ObjectKind::kDiscipline: return discipline;
    case ObjectKind::kCategory: return category;
    case ObjectKind::kPropertyUse: return use;
    case ObjectKind::kProperty: return property;
    case ObjectKind::kValue: return value;
    case ObjectKind::kUnit: return unit;
    case ObjectKind::kOther: return none;
  }
  // Every enumerator returns above; this covers a value outside the enumeration.
  return none;
}

// What the elements of member `name` of an object of `kind` are.
ObjectKind ElementKind(ObjectKind kind, const std::string& name) {
  // The name alone does not decide: "properties" holds definitions in the document but uses in a
  // category.
  if (kind == ObjectKind::kDocument && name == "disciplines") return ObjectKind::kDiscipline;
  if (kind == ObjectKind::kDocument && name == "properties") return ObjectKind::kProperty;
  if (kind == ObjectKind::kDocument && name == "units") return ObjectKind::kUnit;
  if ((kind == ObjectKind::kDiscipline || kind == ObjectKind::kCategory) && name == "categories")
    return ObjectKind::kCategory;
  if (kind == ObjectKind::kCategory && name == "properties") return ObjectKind::kPropertyUse;
  if (kind == ObjectKind::kProperty && name == "values") return ObjectKind::kValue;
  return ObjectKind::kOther;
}

// Copies `value` recursively. An array passes its own kind on to its elements: "disciplines"
// arrives as an array of kind kDiscipline, each object in it is ordered as a discipline, and its
// "categories" go on as kCategory.
nlohmann::ordered_json Ordered(const json& value, ObjectKind kind) {
  if (value.is_array()) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const json& element : value) list.push_back(Ordered(element, kind));
    return list;
  }
  // Text, numbers and the like have no members to order, so a property use written as its key
  // alone passes through unchanged.
  if (!value.is_object()) return value;
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  const std::vector<std::string>& order = MemberOrder(kind);
  for (const std::string& name : order)
    if (const auto member = value.find(name); member != value.end())
      object[name] = Ordered(*member, ElementKind(kind, name));
  // Members without a rank follow in the source's order, so nothing is lost: a unit with "note",
  // "number" and "text" comes out as text, number, note. Whatever lies below such a member has no
  // ranks either.
  for (const auto& [name, member] : value.items())
    if (std::find(order.begin(), order.end(), name) == order.end()) object[name] = Ordered(member, ObjectKind::kOther);
  return object;
}

}  // namespace

nlohmann::ordered_json InAuthoringOrder(const nlohmann::json& document) {
  return Ordered(document, ObjectKind::kDocument);
}

nlohmann::json WriteAuthoring(const CatalogDef& catalog) {
  json document = {{"format", kAuthoringFormat}};
  // This reference stays valid while further members are added, because nlohmann::json keeps them
  // in a std::map. With ordered_json, which keeps them in a vector, it could dangle.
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
  // The temporary Writer ends with this statement, so its reference to `units` cannot outlast the
  // caller's table.
  return Writer(units).WriteProperty(property);
}

// Both members are required by ParseUnit, so neither is left out.
nlohmann::json WriteUnit(const UnitDef& unit) { return json{{"text", unit.text}, {"number", unit.number}}; }

}  // namespace pevo::catalog::authoring
