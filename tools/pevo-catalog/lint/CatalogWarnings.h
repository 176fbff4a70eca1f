#pragma once
// What a build accepts but a catalogue had better not hold: the warnings
// that lint adds to the errors a build reports.

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/authoring/Diagnostics.h"

namespace pevo::catalog {

// Warns of each text of `document` (member values and array elements, at
// any depth) that holds a control character: U+0000 to U+001F, U+007F or
// U+0080 to U+009F. The places are paths into the document.
void WarnOfControlCharacters(const nlohmann::json& document, Diagnostics& sink);

// Warns, at the item's place, of:
//  - a property that no category uses;
//  - a discipline or category code that is empty or has white space at its
//    start or end, and a standard code or mapped name with such white space;
//  - a category whose code path an earlier category already has (a sibling
//    with the same code), so that the path names two categories;
//  - a unit type number (other than -1, no unit) that the unit table gives
//    no text, and a unit whose text is empty.
void WarnOfCatalogSmells(const authoring::CatalogDef& catalog, Diagnostics& sink);

}  // namespace pevo::catalog
