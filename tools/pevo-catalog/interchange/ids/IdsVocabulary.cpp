/*
 * Translates in both directions between the catalogue's parameter types and IFC's names, using two
 * constant tables searched row by row. Export reads only the first table. Import searches the
 * first, then the second, so each type export can write is also readable. Several parameter types
 * share one IFC type, so a round trip can change the type: Float goes out as IFCREAL and comes
 * back as Number.
 */
#include "tools/pevo-catalog/interchange/ids/IdsVocabulary.h"

#include <algorithm>
#include <cctype>

namespace pevo::catalog::interchange {
namespace {

struct DataTypeRow {
  std::string_view parameterType;
  std::string_view ifcType;
};

// Export's table, in the order of the parameter types; the first row of an
// IFC type is also what the import gives it back as.
constexpr DataTypeRow kDataTypes[] = {
    {"Length", "IFCLENGTHMEASURE"},
    {"Area", "IFCAREAMEASURE"},
    {"Volume", "IFCVOLUMEMEASURE"},
    {"Angle", "IFCPLANEANGLEMEASURE"},
    {"Slope", "IFCRATIOMEASURE"},
    {"Number", "IFCREAL"},
    {"Text", "IFCLABEL"},
    {"Density", "IFCMASSDENSITYMEASURE"},
    {"YesNo", "IFCBOOLEAN"},
    {"Float", "IFCREAL"},
    {"Custom", "IFCLABEL"},
    {"Geometry", "IFCLABEL"},
    {"Material", "IFCLABEL"},
    {"ValueList", "IFCLABEL"},
    {"StandardCodeReference", "IFCIDENTIFIER"},
    {"Color", "IFCLABEL"},
    {"TextStyle", "IFCLABEL"},
};

// IFC types no export writes, which an import still reads.
constexpr DataTypeRow kImportedOnly[] = {
    {"Number", "IFCINTEGER"},
    {"Length", "IFCPOSITIVELENGTHMEASURE"},
    {"Length", "IFCNONNEGATIVELENGTHMEASURE"},
    {"Number", "IFCCOUNTMEASURE"},
    {"Text", "IFCTEXT"},
    {"YesNo", "IFCLOGICAL"},
    {"Slope", "IFCPOSITIVERATIOMEASURE"},
    {"Number", "IFCNUMERICMEASURE"},
};

std::string Upper(std::string_view text) {
  std::string upper(text);
  // std::toupper is undefined for negative values other than EOF, so a char above 127 must pass
  // through unsigned char first.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
  return upper;
}

}  // namespace

// The match is exact and case-sensitive. The returned view points into a string literal, so it
// outlives the argument.
std::optional<std::string_view> IfcDataTypeOf(const std::optional<std::string>& parameterType) {
  if (!parameterType) return std::nullopt;
  for (const DataTypeRow& row : kDataTypes) {
    if (row.parameterType == *parameterType) return row.ifcType;
  }
  return std::nullopt;
}

std::optional<std::string_view> ParameterTypeOfIfc(const std::optional<std::string>& dataType, bool hasValues) {
  // A value list decides before the data type is looked at, so even a type in neither table gives
  // ValueList.
  if (hasValues) return "ValueList";
  if (!dataType) return "Text";
  const std::string upper = Upper(*dataType);
  for (const DataTypeRow& row : kDataTypes) {
    if (row.ifcType == upper) return row.parameterType;
  }
  for (const DataTypeRow& row : kImportedOnly) {
    if (row.ifcType == upper) return row.parameterType;
  }
  return std::nullopt;
}

std::optional<std::string> IfcEntityOf(const std::optional<std::string>& mappedName) {
  // The prefix is case-sensitive and needs something after it: "Ifc" and "IFCWALL" both give
  // nullopt.
  if (!mappedName || mappedName->size() <= 3 || !mappedName->starts_with("Ifc")) return std::nullopt;
  // Explicit ASCII ranges keep the test independent of the locale; "IfcWall.X" fails on the dot.
  const bool identifier = std::all_of(mappedName->begin(), mappedName->end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
  if (!identifier) return std::nullopt;
  return Upper(*mappedName);
}

std::string_view CardinalityOf(const authoring::PropertyUseDef& use) {
  return use.basic && use.visible ? "required" : "optional";
}

}  // namespace pevo::catalog::interchange
