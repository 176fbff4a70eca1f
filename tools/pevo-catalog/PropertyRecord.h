#pragma once
// A property of a catalogue read whole, filled into the library's property
// record as a lookup by standard code shows it, for the lookups that no
// query operation offers (a property by its id).

#include "interface/IPevoPropertyInfo.h"
#include "tools/pevo-catalog/authoring/AuthoringModel.h"

namespace pevo::catalog {

// Fills `into` from `def` of `catalog`: its texts, types, unit number (-1
// where the unit table has none), standard code and mapped name, its values
// and their codes; the flags of no category.
void FillPropertyRecord(const authoring::PropertyDef& def, const authoring::CatalogDef& catalog,
                        IPevoPropertyInfo& into);

}  // namespace pevo::catalog
