#pragma once
// The authoring document an import writes, made from the catalogue it
// imported one item at a time: each discipline (with its categories),
// property and unit is written, and let go of, before the next, so that
// the catalogue, its document tree and its text are never all whole in
// memory at once. The text is that of authoring::WriteAuthoring's document
// as nlohmann::json::dump(2) writes it, byte for byte.

#include <functional>
#include <string_view>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/authoring/Diagnostics.h"

namespace pevo::catalog::interchange {

// Where the text goes as it is made, piece by piece.
using TextSink = std::function<void(std::string_view)>;

// Writes the authoring document of `catalog`, which is left empty, to
// `write`. With `check`, each item written is read back as `build` reads an
// authoring document, and the catalogue they make is checked as `build`
// checks it (CheckParsedAuthoring), every fault reported into `check`.
void WriteImportedDocument(authoring::CatalogDef&& catalog, const TextSink& write, Diagnostics* check = nullptr);

}  // namespace pevo::catalog::interchange
