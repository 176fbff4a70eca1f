#pragma once
// The items of a bSDD dictionary as an import reads them, one object at a
// time, before they are put together into a catalogue: each property with
// its values, each class with its fields and property uses. Every member is
// read, refused, or listed as not kept.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/authoring/KeyIndex.h"
#include "tools/pevo-catalog/interchange/bsdd/BsddObject.h"

namespace pevo::catalog::interchange {

// The member names that differ between the two models of a dictionary.
struct ModelNames {
  const char* classes;
  const char* classType;
  const char* parentCode;
  const char* classProperties;
  const char* propertyUri;  // of a class property naming a property of another dictionary
};

// The names of the older model (a Domain with Classifications) when the
// document has its members, else those of ModelVersion 2.0.
const ModelNames& ModelNamesOf(const nlohmann::json& dictionary);

// A property as read, with what is settled only once every class is read.
struct ImportedProperty {
  authoring::PropertyDef def;
  std::optional<std::string> dataType;
  std::optional<std::string> unitCode;
  std::map<std::string, std::int16_t> valueNumbers;  // value code -> number
  bool groupFromCatalogFields = false;
  std::optional<std::string> parameterType;  // from the catalogue's fields
  std::optional<std::int16_t> storageType;
  bool parameterTypeAbsent = false;  // the catalogue's fields say it has none
  bool storageTypeAbsent = false;
};

// A class as read.
struct ImportedClass {
  std::string code;
  std::optional<std::string> parentCode;
  std::vector<std::string> ifcNames;
  std::optional<std::int16_t> order;
  bool orderAbsent = false;
  bool mappedNameFromCatalogFields = false;
  bool isDiscipline = false;  // a top-level class that no discipline of the map takes
  // Its fields; for a top-level class those of its discipline. Held apart,
  // so that each is let go of as it moves into the catalogue's tree.
  std::unique_ptr<authoring::CategoryDef> def;
};

// Reads the properties and classes of one dictionary, in the order given
// (properties first: class properties name them).
class DictionaryItems {
public:
  DictionaryItems(const ModelNames& names, NotKeptList& report) : m_names(names), m_report(report) {}

  // Reads the property or class `value` written at `place`. Throws
  // SourceError naming the place of a fault (BsddImport.h).
  void ReadProperty(const nlohmann::json& value, const std::string& place);
  void ReadClass(const nlohmann::json& value, const std::string& place);

  // Makes room for that many properties and classes.
  void Reserve(std::size_t properties, std::size_t classes) {
    m_properties.reserve(properties);
    m_classes.reserve(classes);
  }

  const ModelNames& names() const { return m_names; }
  std::vector<ImportedProperty>& properties() { return m_properties; }
  std::vector<ImportedClass>& classes() { return m_classes; }

  // Lets go of the classes once each is in the catalogue's tree.
  void ReleaseClasses();

  // The position of the class of that code among classes(), or nullopt.
  std::optional<std::size_t> ClassOfCode(const std::string& code) const;

  // True when a class of that code was read but is of another type than
  // "Class", and so no category.
  bool IsOtherType(const std::string& code) const { return m_skippedClasses.contains(code); }

private:
  // The description of an item written with the name `name`: its
  // definition, else its description.
  std::optional<std::string> Description(BsddObject& object, const std::optional<std::string>& name);
  void ReadValues(const nlohmann::json& values, const std::string& place, ImportedProperty& property);
  std::int16_t NextValueNumber(const authoring::PropertyDef& property, std::set<std::int16_t>& numbers);
  void ReadUse(const nlohmann::json& value, const std::string& place, authoring::CategoryDef& category);
  std::vector<std::int16_t> AllowedNumbers(const nlohmann::json& values, const std::string& place,
                                           ImportedProperty& property);
  bool ClaimId(const std::string& id, const std::string& place);
  const std::string& ClassCode(std::size_t index) const { return m_classes[index].code; }

  const ModelNames& m_names;
  NotKeptList& m_report;
  std::vector<ImportedProperty> m_properties;
  std::map<std::string, std::size_t> m_propertyIndex;
  std::vector<ImportedClass> m_classes;
  authoring::KeyIndex m_classIndex;  // of m_classes by code
  std::map<std::string, std::string> m_skippedClasses;  // code -> place
  std::map<std::string, std::string> m_ids;             // id -> place
};

}  // namespace pevo::catalog::interchange
