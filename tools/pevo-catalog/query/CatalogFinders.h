#pragma once
// The finders beside the query operations: lookups that no operation
// offers, answered from the catalogue that the queries read, read whole,
// and printed as the query commands print their records.

#include <string>

#include "tools/pevo-catalog/ToolCommand.h"

namespace pevo::catalog {

// category --path CODE/PATH: the category at that code path, printed as
// `category ID` prints it. Returns 0 when found, 1 when not; throws a
// Failure when the catalogue cannot be read.
int FindCategoryByPath(const std::string& codePath, bool json, const ToolRunContext& context);

// property --id ID: the property with that object id, printed as
// `property --standard-code` prints a property. Returns and throws as above.
int FindPropertyById(const std::string& id, bool json, const ToolRunContext& context);

}  // namespace pevo::catalog
