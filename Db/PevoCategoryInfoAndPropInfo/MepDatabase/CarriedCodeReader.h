#pragma once
// The codes a property record carries of its mapping records
// (schema/CarriedCodes.h), read in place of the walk over those records.

#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/DecodedProperty.h"
#include "platform/qbase/CQbase.h"

namespace pevo {

// Fills property's mapped id and standard code, and with withValueCodes
// its value codes, from what the "PRT" record current on qb carries. False,
// with property unchanged, when the record carries none (a catalogue of
// another writer, or one whose dictionary lacks them) or its value codes do
// not pair up: the caller then walks the mapping records.
bool ReadCarriedCodes(CQbase& qb, DecodedProperty& property, bool withValueCodes);

}  // namespace pevo
