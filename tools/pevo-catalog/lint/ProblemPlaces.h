#pragma once
// Where each problem of a source document is, as lint and build both show
// it: the item it is in (its id and code path), its line and column, and
// one line for a person in the form editors read,
// "FILE:LINE:COLUMN: SEVERITY: MESSAGE [CODE/PATH] (/json/pointer)".

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/authoring/Diagnostics.h"
#include "tools/pevo-catalog/recordsource/SourcePositions.h"

namespace pevo::catalog {

// Gives each of `problems` the id and code path of the item its place is
// in (the items of `catalog` where given, and the records of a
// record-level `document`), and, with `positions`, its line and column. A
// problem that names another item (Diagnostic::otherPlace) names it by its
// code path (else as "property \"KEY\"", "unit \"TEXT\"" or by its record
// id, else its JSON pointer) and, where known,
// its line: "... is also that of HVAC/AIR (line 12)".
void PlaceProblems(const nlohmann::json& document, const authoring::CatalogDef* catalog,
                   const SourcePositions* positions, std::vector<Diagnostic>& problems);

// In the order of the file, those without a position last, each in the
// order found.
void SortByPosition(std::vector<Diagnostic>& problems);

// "FILE:LINE:COLUMN: SEVERITY: MESSAGE [CODE/PATH] (/json/pointer)" with
// `sourceName` as FILE; line and column, the code path and the pointer
// only where known, and the item's record id, where known, before the
// pointer ("(record \"C-AIR\", /disciplines/0/categories/0)").
std::string ProblemLine(const std::string& sourceName, const Diagnostic& problem);

}  // namespace pevo::catalog
