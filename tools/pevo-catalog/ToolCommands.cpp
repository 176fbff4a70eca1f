// The list of the tool's own commands, one line each, in the order --help
// shows them.

#include "tools/pevo-catalog/ToolCommand.h"
#include "tools/pevo-catalog/diff/DiffCommand.h"
#include "tools/pevo-catalog/explore/ExploreCommands.h"
#include "tools/pevo-catalog/interchange/InterchangeCommands.h"
#include "tools/pevo-catalog/lint/LintCommand.h"
#include "tools/pevo-catalog/search/SearchCommand.h"
#include "tools/pevo-catalog/site/SiteCommand.h"

namespace pevo::catalog {

void AddToolCommands(CLI::App& app, ToolRun& run) {
  AddLintCommand(app, run);
  AddDiffCommand(app, run);
  AddSearchCommand(app, run);
  AddInfoCommand(app, run);
  AddPropertiesCommand(app, run);
  AddSiteCommand(app, run);
  AddExportCommand(app, run);  // before import, whose example reads what export's writes
  AddImportCommand(app, run);
  AddCompletionCommand(app, run);
}

}  // namespace pevo::catalog
