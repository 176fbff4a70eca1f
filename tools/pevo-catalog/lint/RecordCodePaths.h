#pragma once
// The code paths of the records of a record-level document's category
// store, for naming where a problem is when the records form no catalogue
// that can be read whole (a cycle, a list naming no record, ...).

#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace pevo::catalog {

// The code path of each discipline and category record of `store` (the
// array "stores.category"), by id: a walk from each discipline along the
// sub-category lists (1603) that meets each record once, the first time,
// each step the record's code (1600) or, without one, its id, down to
// schema::kMaxCategoryDepth levels below the discipline. Records the walk
// does not meet, and anything not of the record form, are left out.
std::map<std::string, std::string> CategoryCodePaths(const nlohmann::json& store);

// The text member `name` of `object`, or null when there is none.
const std::string* TextMember(const nlohmann::json& object, const char* name);

}  // namespace pevo::catalog
