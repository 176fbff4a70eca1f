#pragma once
// The library's records as plain values: what a query answered, copied out
// of the records it handed over while the interpreter runs other threads,
// and held by the Python objects that show it. Texts are UTF-8.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "interface/IPevoCategoryInfo.h"
#include "interface/IPevoDisciplineInfo.h"
#include "interface/IPevoPropertyInfo.h"

namespace pevo::python {

struct PropertyValues {
  std::string id;
  std::string name;
  std::string groupName;
  std::string desc;
  short storageType = 0;
  short unitType = 0;
  short displayType = 0;
  std::string parameterType;  // its name ("Length", "ValueList", ...)
  bool editableInPP = false;
  bool visibleInPP = false;
  bool instanceParam = false;
  bool basicProperty = false;
  std::string standardCode;
  std::string mappedId;
  int order = 0;
  std::map<int, std::string> values;      // value number to text
  std::map<std::string, int> valueCodes;  // standard code to value number
};

struct CategoryValues {
  std::string id;
  std::string parentId;
  std::string code;
  std::string name;
  std::string desc;
  std::string mappedId;
  std::string standardCode;
  int order = 0;
  bool technicalCurve = false;
  bool computeSpecification = false;
  // In the record's key order, as the library lists them.
  std::vector<std::shared_ptr<CategoryValues>> categories;
  std::vector<std::shared_ptr<PropertyValues>> properties;
};

struct DisciplineValues {
  std::string id;
  std::string code;
  std::string name;
  std::string desc;
  std::string standardCode;
  int order = 0;
  std::vector<std::shared_ptr<CategoryValues>> categories;
};

// Copies of a record and everything it owns.
std::shared_ptr<PropertyValues> CopyProperty(const IPevoPropertyInfo& property);
std::shared_ptr<CategoryValues> CopyCategory(const IPevoCategoryInfo& category);
std::shared_ptr<DisciplineValues> CopyDiscipline(const IPevoDisciplineInfo& discipline);

}  // namespace pevo::python
