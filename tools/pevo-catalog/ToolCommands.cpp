// The list of the tool's own commands, one line each.

#include "tools/pevo-catalog/ToolCommand.h"
#include "tools/pevo-catalog/interchange/InterchangeCommands.h"

namespace pevo::catalog {

void AddToolCommands(CLI::App& app, ToolRun& run) {
  AddExportCommand(app, run);  // before import, whose example reads what export's writes
  AddImportCommand(app, run);
}

}  // namespace pevo::catalog
