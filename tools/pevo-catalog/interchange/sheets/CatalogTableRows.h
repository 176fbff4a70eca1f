#pragma once
// The catalogue's tables filled with its rows, the one source of what the
// CSV files and the workbook's sheets hold.

#include <string>
#include <vector>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/interchange/sheets/TableColumns.h"

namespace pevo::catalog::interchange {

// One cell: left empty (the field is absent), or a text, a number or a flag
// (kTrueText or kFalseText) written as `text`.
struct TableCell {
  enum class Kind { kEmpty, kText, kNumber, kFlag };
  Kind kind = Kind::kEmpty;
  std::string text;
};

// A table with its rows, each row one cell per column of `spec`.
struct FilledTable {
  TableSpec spec;
  std::vector<std::vector<TableCell>> rows;
};

// The tables of kCatalogTables, in that order, filled from `catalog`.
// Identifiers are written only where they are not derived from the item's
// path (or where they name a row), so that the tables read back give the
// same catalogue. Categories are named by their code paths, except that of
// two siblings with one code the second stands in paths by its id.
// Properties are named by key; one without (as every property read from a
// built directory) is given the key a person reads it by
// (authoring/PropertyKeys.h), keeping its id where that key does not derive
// it. A narrowed list is written as its value numbers and, beside them, as
// the values' texts (authoring/PersonNames.h), and a unit number as the
// text of the one unit with that number, unless that text is empty. Throws
// Failure (Refused) when even that leaves one path naming two rows (a
// category whose id is a sibling's code). A row names one parent: a
// category under two parents is written under its first only, categories
// outside every discipline and a second discipline of one code (which the
// disciplines query leaves out) are left out; each is named in
// `notCarried` when given.
std::vector<FilledTable> CatalogAsTables(const authoring::CatalogDef& catalog,
                                         std::vector<std::string>* notCarried = nullptr);

}  // namespace pevo::catalog::interchange
