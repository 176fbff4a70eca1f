#pragma once
// Keys for the properties of a catalogue read from its records, which keep
// none, so that an authoring document written from them refers to each
// property by a name a person reads rather than by its id.

#include "tools/pevo-catalog/authoring/AuthoringModel.h"

namespace pevo::catalog::authoring {

// Gives every property without a key one, and makes the property uses refer
// to it by that key. The key is the property's mapped name, else its name,
// where its id is the one that text derives as a key (so the id need not be
// written: a catalogue built from an authoring document whose keys were its
// mapped names gets its keys back); else its name as PropertyNames reads it,
// told apart from the other keys by its id where it meets one. The ids stay
// as they are: compiled again, the catalogue has the same records.
void GiveKeys(CatalogDef& catalog);

}  // namespace pevo::catalog::authoring
