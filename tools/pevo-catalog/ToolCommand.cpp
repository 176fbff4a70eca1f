/*
 * Gives sub-commands a common help layout and a deferred start: parsing only stores what to run,
 * and the caller runs it later.
 */
#include "tools/pevo-catalog/ToolCommand.h"

#include <utility>

#include <CLI/CLI.hpp>

namespace pevo::catalog {

CLI::App* AddCommand(CLI::App& app, const std::string& name, const std::string& description,
                     const std::string& examples) {
  CLI::App* command = app.add_subcommand(name, description);
  command->footer("Example:\n" + examples);
  return command;
}

void RunsWhenGiven(CLI::App* command, ToolRun& run, ToolRun what) {
  // `run` is captured by reference and must outlive parsing; `what` is owned by the callback.
  command->callback([&run, what = std::move(what)]() { run = what; });
}

CatalogLocation CatalogArgument(const std::optional<std::string>& directory,
                                const std::optional<std::string>& catalog) {
  return directory ? NamedCatalog(*directory) : ResolveQueryCatalog(catalog);
}

}  // namespace pevo::catalog
