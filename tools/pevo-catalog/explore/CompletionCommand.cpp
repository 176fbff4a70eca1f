// completion SHELL: a completion script for bash, zsh or fish, written from
// the parser's own commands and options (CompletionModel.h), so that it
// never falls behind them. completion --list codes|paths: the words of the
// catalogue that the scripts complete, one per line.

#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/explore/CompletionScripts.h"
#include "tools/pevo-catalog/explore/ExploreCommands.h"
#include "tools/pevo-catalog/model/CatalogInput.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"

namespace pevo::catalog {
namespace {

std::string ScriptFor(const std::string& shell, const CompletionModel& model) {
  if (shell == "zsh") return ZshCompletionScript(model);
  if (shell == "fish") return FishCompletionScript(model);
  return BashCompletionScript(model);
}

// The catalogue's discipline codes or code paths, each once, in the
// catalogue's order.
int ListWords(const std::string& kind, const ToolRunContext& context) {
  const LoadedCatalog loaded = LoadCatalogDirectory(ResolveQueryCatalog(context.catalog));
  if (kind == ListKindOf(CatalogWords::kDisciplineCodes)) {
    for (const authoring::DisciplineDef& discipline : loaded.catalog.disciplines) context.out << discipline.code << "\n";
  } else {
    ForEachCategory(loaded.catalog, [&](const CategoryVisit& visit) {
      if (!visit.repeated) context.out << visit.codePath << "\n";
    });
  }
  return kExitTrue;
}

}  // namespace

void AddCompletionCommand(CLI::App& app, ToolRun& run) {
  CLI::App* command = AddCommand(app, "completion",
                                 "Prints a shell completion script for the tool's commands, options, option values, "
                                 "discipline codes and code paths",
                                 "  pevo-catalog completion bash\n  pevo-catalog completion fish");
  auto shell = std::make_shared<std::string>();
  auto list = std::make_shared<std::string>();
  CLI::Option* shellOption =
      command->add_option("SHELL", *shell, "the shell: bash, zsh or fish")->check(CLI::IsMember({"bash", "zsh", "fish"}));
  command
      ->add_option("--list", *list,
                   "print the catalogue's discipline codes or code paths, one per line (what the scripts complete "
                   "them with)")
      ->check(CLI::IsMember({ListKindOf(CatalogWords::kDisciplineCodes), ListKindOf(CatalogWords::kCodePaths)}))
      ->excludes(shellOption);
  // The script is written while the parser, complete by then, is there to
  // walk.
  const CLI::App* parser = &app;
  command->callback([parser, shell, list, &run]() {
    if (!list->empty()) {
      run = [list](const ToolRunContext& context) { return ListWords(*list, context); };
      return;
    }
    if (shell->empty()) throw CLI::ValidationError("SHELL", "completion needs SHELL (bash, zsh or fish) or --list");
    run = [script = ScriptFor(*shell, ReadCompletionModel(*parser))](const ToolRunContext& context) {
      context.out << script;
      return int{kExitTrue};
    };
  });
}

}  // namespace pevo::catalog
