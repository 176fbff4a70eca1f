#include "tools/pevo-catalog/interchange/bsdd/BsddExport.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "tools/pevo-catalog/interchange/bsdd/BsddVocabulary.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"
#include "tools/pevo-catalog/authoring/SourceError.h"

namespace pevo::catalog::interchange {
namespace {

using authoring::CatalogDef;
using authoring::CategoryDef;
using authoring::DisciplineDef;
using authoring::MappingDef;
using authoring::PropertyDef;
using authoring::PropertyUseDef;
using authoring::ValueDef;
using Json = nlohmann::ordered_json;

// The bSDD code of a value: its standard code, else its number.
std::string ValueCode(const ValueDef& value) {
  // A value numbered 3 without a standard code gets the code "3".
  return value.mapping.standardCode.value_or(std::to_string(value.number));
}

// SortNumber holds the value's own number even where Code is a standard code, so the number is not
// lost.
Json AllowedValue(const ValueDef& value) {
  return Json{{"Code", ValueCode(value)}, {"Value", value.text}, {"SortNumber", value.number}};
}

class Exporter {
public:
  Exporter(const CatalogDef& catalog, bool lossless) : m_catalog(catalog), m_lossless(lossless) {
    for (std::size_t i = 0; i < catalog.properties.size(); ++i) {
      const PropertyDef& property = catalog.properties[i];
      m_index[property.ReferenceName()] = i;
      m_propertyCodeOf[property.ReferenceName()] =
          ClaimCode(m_propertyCodes, property.mapping.standardCode, property.ReferenceName(),
                    "property " + PropertyLabel(property));
    }
  }

  BsddExport Run(const DictionaryIdentity& identity) {
    Json dictionary{{"ModelVersion", "2.0"},
                    {"OrganizationCode", identity.organizationCode},
                    {"DictionaryCode", identity.dictionaryCode},
                    {"DictionaryName", identity.dictionaryCode},
                    {"DictionaryVersion", identity.dictionaryVersion},
                    {"LanguageIsoCode", "EN"},
                    {"LanguageOnly", false},
                    {"UseOwnUri", false}};
    Json classes = Json::array();
    for (std::size_t i = 0; i < m_catalog.disciplines.size(); ++i)
      classes.push_back(Discipline(m_catalog.disciplines[i], i));
    ForEachCategory(m_catalog, [&](const CategoryVisit& visit) {
      if (visit.repeated) {
        // A class has one parent: the category is written under its first.
        m_report.push_back("category " + visit.codePath + ": its place under a second parent not carried");
        return;
      }
      classes.push_back(Category(visit));
    });
    dictionary["Classes"] = std::move(classes);
    Json properties = Json::array();
    for (const PropertyDef& property : m_catalog.properties) properties.push_back(Property(property));
    dictionary["Properties"] = std::move(properties);
    Json fields = Json::object();
    UnitTable(fields);
    Attach(dictionary, std::move(fields), "the dictionary");
    return BsddExport{std::move(dictionary), std::move(m_report)};
  }

private:
  // Writes the catalogue's own fields in the object, or lists them.
  void Attach(Json& object, Json fields, const std::string& place) {
    if (fields.empty()) return;
    if (m_lossless) {
      object[kCatalogFieldsMember] = std::move(fields);
      return;
    }
    for (const auto& [name, value] : fields.items()) m_report.push_back(place + ": " + name + " not carried");
  }

  // Claims a bSDD code among the classes or among the properties: the
  // standard code, else `fallback`; a standard code an earlier item took
  // (a built catalogue may give two items one) leaves the item `fallback`,
  // and its standard code among the fields not carried.
  std::string ClaimCode(std::map<std::string, std::string>& codes, const std::optional<std::string>& standardCode,
                        const std::string& fallback, const std::string& place) {
    std::string code = standardCode.value_or(fallback);
    if (standardCode && codes.contains(code) && !codes.contains(fallback)) {
      m_movedCodes.insert(place);
      code = fallback;
    }
    if (const auto [at, added] = codes.emplace(code, place); !added) {
      Refuse(place, "its bSDD code " + Quoted(code) + " is also that of " + at->second);
    }
    return code;
  }

  // Lists a standard code that ClaimCode could not make the item's code.
  void KeepMovedCode(const std::string& place, const std::optional<std::string>& standardCode, Json& fields) {
    if (m_movedCodes.contains(place)) fields["standardCode"] = *standardCode;
  }

  // The fields every class has: its code (the standard code, else `code`),
  // name, definition and id.
  Json ClassOf(const std::optional<std::string>& name, const std::optional<std::string>& description,
               const MappingDef& mapping, const std::string& code, const std::optional<std::string>& id,
               const std::string& place, Json& fields) {
    const std::string classCode = ClaimCode(m_classCodes, mapping.standardCode, code, place);
    KeepMovedCode(place, mapping.standardCode, fields);
    const std::string written = name.value_or(description.value_or(classCode));
    Json object{{"Code", classCode}, {"Name", written}, {"ClassType", "Class"}};
    if (!name) fields["name"] = nullptr;
    if (!mapping.standardCode) fields["standardCode"] = nullptr;
    Definition(object, written, description, fields);
    if (id) object["Uid"] = *id;
    return object;
  }

  // bSDD requires a definition: the description, else the name, which an
  // import does not take for a description. A description that is the name
  // is one of the catalogue's own fields then.
  static void Definition(Json& object, const std::string& name, const std::optional<std::string>& description,
                         Json& fields) {
    object["Definition"] = description.value_or(name);
    // An absent description never equals the name, so this holds only for one that was given and
    // repeats it.
    if (description == name) fields["description"] = *description;
  }

  Json Discipline(const DisciplineDef& discipline, std::size_t position) {
    const std::string place = "discipline " + discipline.code;
    Json fields = Json::object();
    Json object = ClassOf(discipline.name, discipline.description, discipline.mapping, discipline.code, discipline.id,
                          place, fields);
    // Once the standard code has taken the place of the discipline's own code, ReferenceCode is
    // where the own code survives.
    if (object["Code"] != discipline.code) object["ReferenceCode"] = discipline.code;
    // An import numbers disciplines by position, starting at 1. The third discipline with order 3
    // therefore needs no record, with order 5 the 5 is recorded, and with no order a null is.
    if (!discipline.order) {
      fields["order"] = nullptr;
    } else if (*discipline.order != static_cast<long long>(position + 1)) {
      fields["order"] = *discipline.order;
    }
    m_classCodeOf[&discipline] = object["Code"].get<std::string>();
    Attach(object, std::move(fields), place);
    return object;
  }

  Json Category(const CategoryVisit& visit) {
    const CategoryDef& category = visit.category;
    const std::string place = "category " + visit.codePath;
    std::string dotted = visit.codePath;
    std::replace(dotted.begin(), dotted.end(), kCodePathSeparator, '.');
    Json fields = Json::object();
    Json object = ClassOf(category.name, category.description, category.mapping, dotted, category.id, place, fields);
    if (!category.code) {
      fields["code"] = nullptr;
    } else if (object["Code"] != *category.code) {
      object["ReferenceCode"] = *category.code;
    }
    if (visit.parent) {
      // A parent met only under a second parent was not written (edge of a
      // catalogue the readers repair): the class then stands at the top.
      if (const auto parent = m_classCodeOf.find(visit.parent); parent != m_classCodeOf.end())
        object["ParentClassCode"] = parent->second;
    } else if (visit.InDiscipline()) {
      object["ParentClassCode"] = m_classCodeOf.at(&visit.discipline);
    } else {
      // A class without a parent, which an import takes for a discipline.
      m_report.push_back(place + ": outside every discipline, not carried (written as a class without a parent)");
    }
    m_classCodeOf[&category] = object["Code"].get<std::string>();
    if (const auto& mapped = category.mapping.mappedName) {
      if (mapped->starts_with("Ifc")) {
        object["RelatedIfcEntityNamesList"] = Json::array({*mapped});
      } else {
        fields["mappedName"] = *mapped;
      }
    }
    if (category.technicalCurve) fields["technicalCurve"] = true;
    if (category.computeSpecification) fields["computeSpecification"] = true;
    Json uses = Json::array();
    for (const PropertyUseDef& use : category.properties) uses.push_back(Use(use, place));
    if (!uses.empty()) object["ClassProperties"] = std::move(uses);
    Attach(object, std::move(fields), place);
    return object;
  }

  Json Use(const PropertyUseDef& use, const std::string& categoryPlace) {
    const PropertyDef& property = PropertyOf(use.property);
    // Recorded by reference name, the same key that Property looks up later.
    m_used.insert(use.property);
    const std::string code = PropertyCode(property);
    Json object{{"Code", code}, {"PropertyCode", code}};
    if (property.group) object["PropertySet"] = *property.group;
    if (use.editable) object["IsWritable"] = true;
    if (!use.allowed.empty()) {
      Json allowed = Json::array();
      // The use lists value numbers, and bSDD wants whole values. Allowed numbers 1 and 3 of a
      // property with the values 1, 2 and 3 give the first and the last; a number without a value
      // adds nothing.
      for (std::int16_t number : use.allowed) {
        const auto value = std::find_if(property.values.begin(), property.values.end(),
                                        [number](const ValueDef& candidate) { return candidate.number == number; });
        if (value != property.values.end()) allowed.push_back(AllowedValue(*value));
      }
      object["AllowedValues"] = std::move(allowed);
    }
    // Only departures from the defaults are recorded: not an instance property, visible, and
    // basic. A use with all three defaults adds no fields.
    Json fields = Json::object();
    if (use.instance) fields["instance"] = true;
    if (!use.visible) fields["visible"] = false;
    if (!use.basic) fields["basic"] = false;
    Attach(object, std::move(fields), categoryPlace + " use of " + PropertyLabel(property));
    return object;
  }

  const PropertyDef& PropertyOf(const std::string& reference) const {
    const auto found = m_index.find(reference);
    if (found == m_index.end()) throw SourceError("property " + Quoted(reference) + " is not defined");
    return m_catalog.properties[found->second];
  }

  // The bSDD code a property was given (ClaimCode).
  const std::string& PropertyCode(const PropertyDef& property) const {
    return m_propertyCodeOf.at(property.ReferenceName());
  }

  static std::string PropertyCodeOf(const PropertyDef& property) {
    return property.mapping.standardCode.value_or(property.ReferenceName());
  }

  // How the report names a property: by its key, else by its standard
  // code, else by its reference name.
  static std::string PropertyLabel(const PropertyDef& property) {
    return property.key ? *property.key : PropertyCodeOf(property);
  }

  // The text of a property's unit: its own, else that of the one unit of
  // the table with its number.
  std::optional<std::string> UnitText(const PropertyDef& property) const {
    if (property.unitType.unitText) return property.unitType.unitText;
    if (!property.unitType.number) return std::nullopt;
    std::optional<std::string> text;
    for (const authoring::UnitDef& unit : m_catalog.units) {
      if (unit.number != *property.unitType.number) continue;
      // A second unit with the same number leaves the text undecided, so none is given. Property
      // then records the number instead.
      if (text) return std::nullopt;
      text = unit.text;
    }
    return text;
  }

  Json Property(const PropertyDef& property) {
    const std::string place = "property " + PropertyLabel(property);
    const std::string code = PropertyCode(property);
    Json fields = Json::object();
    KeepMovedCode(place, property.mapping.standardCode, fields);
    const std::string parameterType = property.parameterType.value_or("");
    const std::string name = property.name.value_or(code);
    Json object{{"Code", code}, {"Name", name}, {"DataType", DataTypeOf(parameterType)}};
    if (!property.name) fields["name"] = nullptr;
    if (!property.mapping.standardCode) fields["standardCode"] = nullptr;
    Definition(object, name, property.description, fields);
    const std::optional<std::string> unit = UnitText(property);
    if (unit) {
      object["Units"] = Json::array({UnitCodeOfText(*unit)});
    } else if (property.unitType.number) {
      fields["unitType"] = *property.unitType.number;
    }
    if (!property.values.empty()) {
      Json values = Json::array();
      for (const ValueDef& value : property.values) values.push_back(AllowedValue(value));
      object["AllowedValues"] = std::move(values);
    }
    if (property.id) object["Uid"] = *property.id;
    const KnownUnit* known = unit ? FindUnitByText(*unit) : nullptr;
    const auto inferred = ParameterTypeOf(std::string(DataTypeOf(parameterType)), known, !property.values.empty());
    if (!property.parameterType) {
      fields["parameterType"] = nullptr;
    } else if (inferred != *property.parameterType) {
      fields["parameterType"] = *property.parameterType;
    }
    if (!property.storageType) {
      fields["storageType"] = nullptr;
    } else if (*property.storageType != StorageTypeOf(parameterType)) {
      fields["storageType"] = *property.storageType;
    }
    if (property.mapping.mappedName) fields["mappedName"] = *property.mapping.mappedName;
    if (property.group && !m_used.contains(property.ReferenceName())) fields["group"] = *property.group;
    Attach(object, std::move(fields), place);
    return object;
  }

  // The unit table: whole in the catalogue's fields when lossless; else the
  // units an import would not number alike are listed.
  void UnitTable(Json& fields) {
    if (m_lossless) {
      if (m_catalog.units.empty()) return;
      Json units = Json::array();
      for (const authoring::UnitDef& unit : m_catalog.units)
        units.push_back(Json{{"text", unit.text}, {"number", unit.number}});
      fields["units"] = std::move(units);
      return;
    }
    // An import without a unit table builds one from the units its properties use, so a unit
    // outside this set would not come back at all.
    std::set<std::string> used;
    for (const PropertyDef& property : m_catalog.properties) {
      if (const auto text = UnitText(property)) used.insert(*text);
    }
    for (const authoring::UnitDef& unit : m_catalog.units) {
      // Sends the text to its bSDD code and back again, as an export followed by an import would;
      // a different result is reported with the text that comes back.
      if (const std::string readBack = UnitTextOfCode(UnitCodeOfText(unit.text)); readBack != unit.text) {
        m_report.push_back("unit " + unit.text + ": its text not carried (read back as " + readBack + ")");
      }
      const KnownUnit* known = FindUnitByText(unit.text);
      // The number survives only if a property uses the unit and the known unit of that text has
      // the same number. One unit can therefore give two lines, for its text and for its number.
      if (!used.contains(unit.text) || !known || known->number != unit.number) {
        m_report.push_back("unit " + unit.text + ": its number " + std::to_string(unit.number) + " not carried");
      }
    }
  }

  const CatalogDef& m_catalog;
  bool m_lossless;
  NotKeptList m_report;
  std::map<std::string, std::string> m_classCodes;      // code -> place
  std::map<std::string, std::string> m_propertyCodes;   // code -> place
  std::map<std::string, std::string> m_propertyCodeOf;  // reference name -> its bSDD code
  std::set<std::string> m_movedCodes;                   // places of items not coded by their standard code
  std::map<const void*, std::string> m_classCodeOf;     // discipline or category -> its class code
  std::map<std::string, std::size_t> m_index;           // property reference -> its place in the list
  std::set<std::string> m_used;                         // references of the properties a category uses
};

}  // namespace

BsddExport ExportBsdd(const authoring::CatalogDef& catalog, const DictionaryIdentity& identity, bool lossless) {
  return Exporter(catalog, lossless).Run(identity);
}

}  // namespace pevo::catalog::interchange
