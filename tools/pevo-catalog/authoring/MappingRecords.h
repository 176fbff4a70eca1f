#pragma once
// Reads the mapping store of a catalogue whose disciplines, categories and
// properties are already read: each item takes the standard code and mapped
// name of its mapping record as the readers find it, each unit record
// becomes an entry of the unit table.

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/authoring/RecordFields.h"

namespace pevo::catalog::authoring {

// The mapping records that the readers take, by the id they name (1508).
struct MappingIndex {
  std::unordered_map<std::string, const RecordFields*> first;        // any kind: disciplines, categories
  std::unordered_map<std::string, const RecordFields*> firstObject;  // object entry kind: properties
  std::unordered_map<std::string, std::map<std::int16_t, const RecordFields*>> values;  // by value number
};

// The index of `records` (PMD and PUM records, in record order), which must
// outlive it. It needs no item of the catalogue, so that it can be made
// while they are read.
MappingIndex IndexMappingRecords(const std::vector<RecordFields>& records);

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
// `index` is IndexMappingRecords(records).
void ReadMappingStore(const std::vector<RecordFields>& records, const MappingIndex& index, CatalogDef& catalog);

}  // namespace pevo::catalog::authoring
