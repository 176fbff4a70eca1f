// The list of the tool's own commands, one line each.

#include "tools/pevo-catalog/ToolCommand.h"
#include "tools/pevo-catalog/explore/ExploreCommands.h"

namespace pevo::catalog {

void AddToolCommands(CLI::App& app, ToolRun& run) {
  AddInfoCommand(app, run);
  AddPropertiesCommand(app, run);
  AddCompletionCommand(app, run);
}

}  // namespace pevo::catalog
