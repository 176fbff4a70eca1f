#pragma once
// lint's engine: every problem of a catalogue in one pass, the errors that
// a build refuses and the warnings of what it accepts but should not, each
// placed by its record, its code path and, for a source file, its line and
// column.

#include <istream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/CatalogLocation.h"
#include "tools/pevo-catalog/authoring/Diagnostics.h"
#include "tools/pevo-catalog/lint/LostIdWarnings.h"
#include "tools/pevo-catalog/recordsource/SourcePositions.h"

namespace pevo::catalog {

// The problems of a source document of either form, or of a record-level
// document dumped from a directory:
//  - as errors, everything a build of it refuses (CheckSource);
//  - as warnings, categories listed along several paths (with the size of
//    their sub-trees), texts with control characters, and, where the
//    records form a catalogue, what WarnOfCatalogSmells finds; for a
//    record-level document also the contradictions that an authoring
//    document may not hold (CheckCatalog: codes and mapped names given
//    twice, value lists without values, ...) and allowed values the
//    readers ignore, since a build of it accepts them.
// With `against`, where the records form a catalogue, also warns of the
// categories whose derived ids differ from those of that older catalogue
// (WarnOfLostIds; `sourceName` is the source the advice names).
// Each problem gets the id and code path of the item it is in, and, with
// `positions`, its line and column.
Diagnostics LintDocument(const nlohmann::json& document, const SourcePositions* positions,
                         const IdBaseline* against = nullptr, const std::string& sourceName = "SOURCE");

// What lint found in the catalogue that an argument names.
struct LintResult {
  std::string name;  // the argument, or "<stdin>"
  Diagnostics diagnostics;
};

// Lints the catalogue that `argument` names: a source document (its
// places with line and column), "-" for one on `in`, or a catalogue
// directory (its records as `dump` prints them, placed by record only). A
// document that is not JSON is one error. Throws Failure (model/
// CatalogInput.h) when nothing is at the path or a directory cannot be read.
// With `against`, compares the ids with that catalogue's (LintDocument).
LintResult LintCatalog(const std::string& argument, std::istream& in, const IdBaseline* against = nullptr);

}  // namespace pevo::catalog
