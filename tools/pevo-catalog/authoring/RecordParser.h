#pragma once
// Reads a record-level document ("pevo-catalog/1") into the model, for
// writing it back as an authoring document.

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/authoring/Diagnostics.h"

namespace pevo::catalog::authoring {

// The catalogue that the records of `document` form. Every item keeps the
// place of its record, and every id is taken as the record has it.
//
// Throws SourceError naming the record that the model cannot hold: a class
// in a store the readers do not look in, an attribute of another class, a
// byte array in hex form, a discipline without code or name, a category
// reached from no discipline or from several places, a reference to a
// record that does not exist, a mapping record that is not of the form the
// compiler writes (or a second one for the same item), a unit record
// lacking its text or number.
//
// What the readers treat alike is read alike: technical-curve and
// compute-specification words other than 1 are false, flag words other than 0 are
// set, and allowed values are reduced to the values they narrow the
// property's list to (none where they do not narrow it). With `notes`,
// warns there of the allowed values the readers ignore.
CatalogDef ParseRecords(const nlohmann::json& document, Diagnostics* notes = nullptr);

}  // namespace pevo::catalog::authoring
