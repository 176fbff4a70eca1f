#pragma once
// The tables of a catalogue kept in a spreadsheet, and the columns of each,
// in the order they are written. Export and import share these names, so
// that a column written is a column read.

#include <array>
#include <span>
#include <string_view>

namespace pevo::catalog::interchange {

// One table: its name (the sheet's name, and the CSV file's name before
// ".csv") and its column names in order.
struct TableSpec {
  std::string_view name;
  std::span<const std::string_view> columns;
};

namespace disciplines {
enum Column { kCode, kName, kId, kDescription, kOrder, kStandardCode };
inline constexpr std::array<std::string_view, 6> kColumns = {"code",        "name",  "id",
                                                             "description", "order", "standardCode"};
static_assert(kColumns.size() == kStandardCode + 1, "a name for every column");
inline constexpr TableSpec kTable = {"disciplines", kColumns};
}  // namespace disciplines

// A category's row is named by its code path (by its id in place of its
// code where a sibling has that code too); `parent` is its parent's path,
// or the discipline's code for a top-level category.
namespace categories {
enum Column {
  kPath,
  kParent,
  kCode,
  kId,
  kName,
  kDescription,
  kTechnicalCurve,
  kComputeSpecification,
  kStandardCode,
  kMappedName
};
inline constexpr std::array<std::string_view, 10> kColumns = {
    "path",         "parent",    "code", "id", "name", "description", "technicalCurve", "computeSpecification",
    "standardCode", "mappedName"};
static_assert(kColumns.size() == kMappedName + 1, "a name for every column");
inline constexpr TableSpec kTable = {"categories", kColumns};
}  // namespace categories

// One row per property a category uses, in the category's order.
// `allowedTexts` reads `allowed` for a person: the values' texts, checked
// against the numbers where a row gives it.
namespace propertyUses {
enum Column { kCategory, kProperty, kInstance, kVisible, kEditable, kBasic, kAllowed, kAllowedTexts };
inline constexpr std::array<std::string_view, 8> kColumns = {"category", "property", "instance", "visible",
                                                             "editable", "basic",    "allowed",  "allowedTexts"};
static_assert(kColumns.size() == kAllowedTexts + 1, "a name for every column");
inline constexpr TableSpec kTable = {"property-uses", kColumns};
}  // namespace propertyUses

namespace properties {
enum Column {
  kKey,
  kId,
  kName,
  kGroup,
  kDescription,
  kParameterType,
  kStorageType,
  kUnit,
  kUnitType,
  kStandardCode,
  kMappedName
};
inline constexpr std::array<std::string_view, 11> kColumns = {
    "key",         "id",   "name",     "group",        "description", "parameterType",
    "storageType", "unit", "unitType", "standardCode", "mappedName"};
static_assert(kColumns.size() == kMappedName + 1, "a name for every column");
inline constexpr TableSpec kTable = {"properties", kColumns};
}  // namespace properties

// One row per value of a property's value list, in the list's order.
namespace values {
enum Column { kProperty, kNumber, kText, kStandardCode };
inline constexpr std::array<std::string_view, 4> kColumns = {"property", "number", "text", "standardCode"};
static_assert(kColumns.size() == kStandardCode + 1, "a name for every column");
inline constexpr TableSpec kTable = {"values", kColumns};
}  // namespace values

namespace units {
enum Column { kText, kNumber };
inline constexpr std::array<std::string_view, 2> kColumns = {"text", "number"};
static_assert(kColumns.size() == kNumber + 1, "a name for every column");
inline constexpr TableSpec kTable = {"units", kColumns};
}  // namespace units

// Every table, in the order they are written.
inline constexpr std::array<TableSpec, 6> kCatalogTables = {
    disciplines::kTable, categories::kTable, propertyUses::kTable, properties::kTable, values::kTable, units::kTable};

// The text of a flag cell.
inline constexpr std::string_view kTrueText = "true";
inline constexpr std::string_view kFalseText = "false";

}  // namespace pevo::catalog::interchange
