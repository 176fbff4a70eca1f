#pragma once
// A generated catalogue in decoded form: what the store files hold, already
// turned into the strings and maps that the answers carry. The generator
// fills it, the store and SQLite writers write it out, and the construction floor
// builds answers from it.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pevo::bench {

// An index into the model that names no record: the target of a miss.
inline constexpr std::size_t kMiss = static_cast<std::size_t>(-1);

struct PropertyData {
  std::wstring id;
  std::wstring name;
  std::wstring groupName;
  std::wstring desc;
  std::wstring parameterType;  // type name, e.g. L"ValueList"
  short storageType = 0;
  short unitType = 0;
  std::wstring mappedId;                   // mapped name of the property's own mapping record
  std::wstring standardCode;               // standard code of that record
  std::map<int, std::wstring> values;      // enumeration: number to text
  std::map<std::wstring, int> valueCodes;  // standard code of each value
};

// One entry of a category's property list.
struct PropertyUse {
  std::size_t property = 0;  // index into CatalogModel::properties
  std::string allowed;       // allowed-values text as stored
  // The enumeration the answer carries when the category narrows the
  // property's list; otherwise the property's own list.
  std::optional<std::map<int, std::wstring>> narrowedValues;
  // The numbers of those values, for the construction floor's narrowed copy.
  std::vector<short> narrowedNumbers;
  bool instance = false;
  bool visible = true;
  bool editable = false;
  bool basic = true;
};

struct CategoryData {
  std::wstring id;
  std::wstring code;
  std::wstring name;
  std::wstring desc;
  std::wstring mappedName;
  std::wstring standardCode;
  bool technicalCurve = false;
  bool computeSpecification = false;
  std::vector<std::size_t> children;  // indexes into CatalogModel::categories
  std::vector<PropertyUse> properties;
  std::size_t subtreeSize = 1;  // this category and all below it
};

struct DisciplineData {
  std::wstring id;
  std::wstring code;
  std::wstring name;
  std::wstring desc;
  std::wstring standardCode;
  short order = 0;
  std::vector<std::size_t> categories;  // top-level categories
  std::size_t subtreeSize = 0;          // categories of the whole discipline
};

struct UnitData {
  std::wstring text;
  short number = 0;
};

struct CatalogModel {
  std::vector<DisciplineData> disciplines;
  std::vector<CategoryData> categories;
  std::vector<PropertyData> properties;
  std::vector<UnitData> units;
};

}  // namespace pevo::bench
