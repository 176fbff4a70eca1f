// The list of the tool's own commands, one line each.

#include "tools/pevo-catalog/ToolCommand.h"

namespace pevo::catalog {

void AddToolCommands(CLI::App& app, ToolRun& run) {
  (void)app;
  (void)run;
}

}  // namespace pevo::catalog
