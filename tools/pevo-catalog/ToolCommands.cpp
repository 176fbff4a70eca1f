// The list of the tool's own commands, one line each.

#include "tools/pevo-catalog/ToolCommand.h"

#include "tools/pevo-catalog/diff/DiffCommand.h"

namespace pevo::catalog {

void AddToolCommands(CLI::App& app, ToolRun& run) { AddDiffCommand(app, run); }

}  // namespace pevo::catalog
