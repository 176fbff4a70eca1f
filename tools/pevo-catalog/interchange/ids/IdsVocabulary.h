#pragma once
// What the catalogue and an IDS 1.0 file (buildingSMART's Information
// Delivery Specification) say alike, both ways: the IFC data types of the
// parameter types, the IFC entity a mapped name stands for, and the
// cardinality of a property use. docs/interchange.md gives the tables.

#include <optional>
#include <string>
#include <string_view>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"

namespace pevo::catalog::interchange {

// The IDS namespace, and the IFC versions its schema knows.
inline constexpr std::string_view kIdsNamespace = "http://standards.buildingsmart.org/IDS";
inline constexpr std::string_view kXmlSchemaNamespace = "http://www.w3.org/2001/XMLSchema";
inline constexpr std::string_view kIfcVersions[] = {"IFC2X3", "IFC4", "IFC4X3_ADD2"};

// The classification system and the property set written when none is given.
inline constexpr std::string_view kDefaultClassificationSystem = "PevoCatalog";
inline constexpr std::string_view kDefaultPropertySet = "PevoCatalog";

// The IFC defined type (upper case, as IDS writes it) of a parameter type;
// nullopt for one that names no type of value (Invalid, None, absent).
std::optional<std::string_view> IfcDataTypeOf(const std::optional<std::string>& parameterType);

// The parameter type an import gives an IFC defined type (any case; absent:
// any type), and whether the value list makes it a ValueList; nullopt for a
// type the table does not know.
std::optional<std::string_view> ParameterTypeOfIfc(const std::optional<std::string>& dataType, bool hasValues);

// The IFC entity, upper case, that a mapped name stands for: "IfcDuctSegment"
// gives "IFCDUCTSEGMENT"; nullopt for a mapped name that is no IFC entity's
// ("Ifc" then letters and digits only).
std::optional<std::string> IfcEntityOf(const std::optional<std::string>& mappedName);

// The cardinality of a property use: "required" for a basic property that is
// visible, "optional" otherwise.
std::string_view CardinalityOf(const authoring::PropertyUseDef& use);

}  // namespace pevo::catalog::interchange
