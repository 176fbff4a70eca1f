// The list of the tool's own commands, one line each.

#include "tools/pevo-catalog/ToolCommand.h"
#include "tools/pevo-catalog/lint/LintCommand.h"

namespace pevo::catalog {

void AddToolCommands(CLI::App& app, ToolRun& run) { AddLintCommand(app, run); }

}  // namespace pevo::catalog
