#pragma once
// The authoring document an import writes, made from the catalogue it
// imported one item at a time: each discipline (with its categories),
// property and unit is written, and let go of, before the next, so that
// the catalogue, its document tree and its text are never all whole in
// memory at once. The text is that of authoring::WriteAuthoring's document
// as nlohmann::json::dump(2) writes it, byte for byte.

#include <string>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/authoring/Diagnostics.h"

namespace pevo::catalog::interchange {

// The text of the authoring document of `catalog`, which is left empty.
// With `check`, each item written is read back as `build` reads an
// authoring document, and the catalogue they make is checked as `build`
// checks it (CheckParsedAuthoring), every fault reported into `check`.
std::string WriteImportedDocument(authoring::CatalogDef&& catalog, Diagnostics* check = nullptr);

}  // namespace pevo::catalog::interchange
