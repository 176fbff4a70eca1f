#pragma once
// Reads an authoring document ("pevo-catalog-authoring/1") into the model,
// checking every field's name and type. Contradictions between items are
// left to CatalogChecks.

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"

namespace pevo::catalog::authoring {

// The catalogue written in `document`. Throws SourceError naming the place
// of an unknown field, a missing one, a value of the wrong type, or the
// first category nested deeper than schema::kMaxCategoryDepth levels.
CatalogDef ParseAuthoring(const nlohmann::json& document);

}  // namespace pevo::catalog::authoring
