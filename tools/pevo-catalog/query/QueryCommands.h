#pragma once
// The query commands, each a form of one of the library's query operations
// (QueryCommand.h), with the finders that no operation offers as forms of
// `category` and `property` (CatalogFinders.h).

#include "tools/pevo-catalog/ToolCommand.h"

namespace pevo::catalog {

// disciplines [--json]
void AddDisciplinesCommand(CLI::App& app, ToolRun& run);
// discipline CODE [--json]
void AddDisciplineCommand(CLI::App& app, ToolRun& run);
// category ID | --mapped-name NAME | --standard-code CODE | --path CODE/PATH [--json]
void AddCategoryCommand(CLI::App& app, ToolRun& run);
// property --standard-code CODE | --id ID [--json]
void AddPropertyCommand(CLI::App& app, ToolRun& run);
// code --category GUID | --property GUID [--value N] [--json]
void AddCodeCommand(CLI::App& app, ToolRun& run);
// units [--json]
void AddUnitsCommand(CLI::App& app, ToolRun& run);

}  // namespace pevo::catalog
