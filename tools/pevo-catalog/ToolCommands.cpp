// The list of the tool's own commands, one line each.

#include "tools/pevo-catalog/ToolCommand.h"
#include "tools/pevo-catalog/interchange/InterchangeCommands.h"

namespace pevo::catalog {

void AddToolCommands(CLI::App& app, ToolRun& run) {
  AddImportCommand(app, run);
  AddExportCommand(app, run);
}

}  // namespace pevo::catalog
