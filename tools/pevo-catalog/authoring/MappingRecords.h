#pragma once
// Reads the mapping store of a record-level document into a catalogue whose
// disciplines, categories and properties are already read: each mapping
// record becomes the standard code or mapped name of its item or value, each
// unit record an entry of the unit table.

#include <vector>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/authoring/RecordRef.h"

namespace pevo::catalog::authoring {

// Attaches `records` (PMD and PUM records, in store order) to `catalog`.
// Throws SourceError naming a mapping record that names no item, is not of
// the form the compiler writes or is the second for its item or value, and a
// unit record that lacks its text or number.
void ReadMappingStore(const std::vector<RecordRef>& records, CatalogDef& catalog);

}  // namespace pevo::catalog::authoring
