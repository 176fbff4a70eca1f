#pragma once
// A catalogue comparison written out: for a person, a summary of the counts
// followed by one line per change; for a program, one JSON object.

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/diff/CatalogDiff.h"

namespace pevo::catalog {

// Writes `diff` between the catalogues named `oldName` and `newName` for a
// person: one line when they are the same; else a summary line, a table of
// the counts per subject and kind, and each change on a line of its own,
// texts quoted and old → new.
void PrintDiff(const CatalogDiff& diff, const std::string& oldName, const std::string& newName, std::ostream& out);

// One change as PrintDiff writes it: its kind, subject and item, then
// what changed (`changed property use HVAC/AIR/DUCT/RECT Material allowed:
// "Steel, PVC" → "Steel"`, `moved category HVAC/WATER/PUMP parent:
// "HVAC/AIR" → "HVAC/WATER"`).
std::string ChangeLine(const Change& change);

// The same change told where its item is named already (the item's entry
// on the site's pages): the same words without the item (`moved parent:
// "HVAC/AIR" → "HVAC/WATER"`, `changed property use Material allowed: ...`,
// `removed value 3: "PVC"`).
std::string ChangeOfItem(const Change& change);

// `diff` as {"same", "old", "new", "summary": {"added", "removed",
// "changed"}, "changes": [{"kind", "what", "id", "path", "member", "field",
// "old", "new", "name", "memberName", "memberId", "oldName", "newName"}]},
// members in that order; null stands for a member that does not apply or a
// text not given. "moved" and "recoded" join the summary,
// and "lostIds": [{"path", "oldPath", "oldId", "newId"}] follows the
// changes, only where there are such.
// What keeps the ids of the catalogue `oldName` in the source `sourceName`
// (SOURCE where the new catalogue is none): the pin-ids command or an
// explicit "id".
std::string KeepIdsAdvice(const std::string& sourceName, const std::string& oldName);

// The warning of one category that loses its id.
std::string LostIdWarning(const LostId& lost, const std::string& oldName);

nlohmann::ordered_json DiffJson(const CatalogDiff& diff, const std::string& oldName, const std::string& newName);

}  // namespace pevo::catalog
