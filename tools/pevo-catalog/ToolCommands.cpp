// The list of the tool's own commands, one line each.

#include "tools/pevo-catalog/ToolCommand.h"
#include "tools/pevo-catalog/diff/DiffCommand.h"
#include "tools/pevo-catalog/search/SearchCommand.h"
#include "tools/pevo-catalog/site/SiteCommand.h"

namespace pevo::catalog {

void AddToolCommands(CLI::App& app, ToolRun& run) {
  AddSearchCommand(app, run);
  AddDiffCommand(app, run);
  AddSiteCommand(app, run);
}

}  // namespace pevo::catalog
