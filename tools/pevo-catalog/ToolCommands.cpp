// The list of the tool's own commands, one line each.

#include "tools/pevo-catalog/ToolCommand.h"
#include "tools/pevo-catalog/search/SearchCommand.h"

namespace pevo::catalog {

void AddToolCommands(CLI::App& app, ToolRun& run) { AddSearchCommand(app, run); }

}  // namespace pevo::catalog
