#pragma once
// Reads the mapping store of a catalogue whose disciplines, categories and
// properties are already read: each item takes the standard code and mapped
// name of its mapping record as the readers find it, each unit record
// becomes an entry of the unit table.

#include <vector>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/authoring/RecordFields.h"

namespace pevo::catalog::authoring {

// Attaches `records` (PMD and PUM records, in record order) to `catalog`,
// every copy of a category listed twice included. A discipline or category
// takes the first mapping record that names it; a property the first of
// the object entry kind (1110 = 0); a value the first of the value entry
// kind with its number (1111, 0 when absent) and a standard code. Notes in
// catalog.unfit, in record order, each mapping record that names no item,
// is not of the form the compiler writes or is not the one its item or
// value takes, a discipline's mapped name (which the queries do not show:
// left out), an empty text (left out), and each unit record that lacks its
// text or number (left out, as the unit reader leaves it out).
void ReadMappingStore(const std::vector<RecordFields>& records, CatalogDef& catalog);

}  // namespace pevo::catalog::authoring
