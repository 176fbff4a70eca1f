// The list of the tool's commands, one line each, in the order --help
// shows them.

#include "tools/pevo-catalog/ToolCommand.h"
#include "tools/pevo-catalog/build/BuildCommand.h"
#include "tools/pevo-catalog/diff/DiffCommand.h"
#include "tools/pevo-catalog/dump/DumpCommand.h"
#include "tools/pevo-catalog/explore/ExploreCommands.h"
#include "tools/pevo-catalog/interchange/InterchangeCommands.h"
#include "tools/pevo-catalog/lint/LintCommand.h"
#include "tools/pevo-catalog/pinids/PinIdsCommand.h"
#include "tools/pevo-catalog/query/QueryCommands.h"
#include "tools/pevo-catalog/search/SearchCommand.h"
#include "tools/pevo-catalog/site/SiteCommand.h"
#include "tools/pevo-catalog/verify/VerifyCommand.h"

namespace pevo::catalog {
namespace {

// clang-format off: one command a line.
constexpr CommandRegistration kCommands[] = {
    AddDisciplinesCommand,
    AddDisciplineCommand,
    AddCategoryCommand,
    AddPropertyCommand,
    AddCodeCommand,
    AddUnitsCommand,
    AddBuildCommand,
    AddDumpCommand,
    AddVerifyCommand,
    AddLintCommand,
    AddDiffCommand,
    AddPinIdsCommand,
    AddSearchCommand,
    AddInfoCommand,
    AddPropertiesCommand,
    AddSiteCommand,
    AddExportCommand,  // before import, whose example reads what export's writes
    AddImportCommand,
    AddCompletionCommand,
};
// clang-format on

}  // namespace

void AddToolCommands(CLI::App& app, ToolRun& run) {
  for (const CommandRegistration add : kCommands) add(app, run);
}

}  // namespace pevo::catalog
