#pragma once
// Writes the model as an authoring document ("pevo-catalog-authoring/1").

#include <vector>

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"

namespace pevo::catalog::authoring {

// The authoring document of `catalog`. Fields that are absent or at their
// defaults are left out; a property use with default flags and no allowed
// values is written as the property's name alone; a unit type is written as
// its unit's text where exactly one unit has its number.
nlohmann::json WriteAuthoring(const CatalogDef& catalog);

// The items of that document, each as WriteAuthoring writes it: a
// discipline with its categories, a property (its unit type named by the
// unit table `units`), a unit. The document is {"format", "disciplines",
// "properties", "units"}, the three lists in the catalogue's order.
nlohmann::json WriteDiscipline(const DisciplineDef& discipline);
nlohmann::json WriteProperty(const PropertyDef& property, const std::vector<UnitDef>& units);
nlohmann::json WriteUnit(const UnitDef& unit);

// An authoring document with its members in the order its authors write
// them (docs/authoring.md): "format" first, then each object's code (a
// property's key) and name, then its other fields as the reference lists
// them, sub-categories last. Members the form does not know follow, as
// they stand. Only the order changes: it reads as the same document.
nlohmann::ordered_json InAuthoringOrder(const nlohmann::json& document);

}  // namespace pevo::catalog::authoring
