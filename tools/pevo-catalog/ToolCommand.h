#pragma once
// How a command of the tool registers itself: each adds its sub-command to
// the parser and, when it is the one given, leaves what it will do in
// `run`. Each command lives in a folder of its own and is listed once, in
// ToolCommands.cpp.

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "tools/pevo-catalog/CatalogLocation.h"

namespace CLI {
class App;
}

namespace pevo::catalog {

// What a command runs with: the standard streams and the global --catalog.
struct ToolRunContext {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  const std::optional<std::string>& catalog;  // --catalog DIR, when given
};

// A parsed command, ready to run. Returns the exit status of a result
// (ExitStatus.h: 0, or 1 for a result that is no failure, such as nothing
// found); throws a Failure (common/Failure.h) when the work fails.
using ToolRun = std::function<int(const ToolRunContext&)>;

// What each command provides: adds itself to `app`, and sets `run` when
// it is the command parsed.
using CommandRegistration = void (*)(CLI::App& app, ToolRun& run);

// Adds the sub-command `name` with its one-line description and its
// examples (each line a command that runs on the bundled sample, indented
// by two spaces), as every command of the tool is shown in --help.
CLI::App* AddCommand(CLI::App& app, const std::string& name, const std::string& description,
                     const std::string& examples);

// Sets `run` to `what` when the sub-command is the one parsed.
void RunsWhenGiven(CLI::App* command, ToolRun& run, ToolRun what);

// The catalogue directory that a command with an optional DIR reads: DIR
// when given, else where the queries would read (--catalog, then
// PEVO_CATALOG_DIR, then the default catalogue).
CatalogLocation CatalogArgument(const std::optional<std::string>& directory, const std::optional<std::string>& catalog);

// Adds every command of the tool, in the order --help lists them.
void AddToolCommands(CLI::App& app, ToolRun& run);

}  // namespace pevo::catalog
