#pragma once
// Writes a checked catalogue as a record-level document ("pevo-catalog/1").

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"

namespace pevo::catalog::authoring {

// The record-level document of `catalog`, whose ids are all assigned and
// which has passed CheckCatalog.
//
// The category store holds each discipline followed by its categories,
// depth first; the property store the properties in their order; the
// mapping store the mapping records in the same order (discipline,
// categories, then each property followed by its values), then the units.
nlohmann::json EmitRecords(const CatalogDef& catalog);

}  // namespace pevo::catalog::authoring
