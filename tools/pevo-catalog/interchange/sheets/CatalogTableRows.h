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
// path, so that the tables read back give the same catalogue. Throws
// std::runtime_error when two categories (or a category and a discipline)
// share one code path, by which the tables name them.
std::vector<FilledTable> CatalogAsTables(const authoring::CatalogDef& catalog);

}  // namespace pevo::catalog::interchange
