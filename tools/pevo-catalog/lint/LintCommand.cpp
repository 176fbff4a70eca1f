/*
 * Connects the lint command line to the lint engine and its printers. Registration binds the
 * arguments to a shared options object and leaves a callback that runs once the command is given.
 * The run loads the older catalogue first, if one is named, then lints the target, prints the
 * result in one of two forms and turns the findings into an exit status.
 */
#include "tools/pevo-catalog/lint/LintCommand.h"

#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/common/StandardInput.h"
#include "tools/pevo-catalog/lint/LintEngine.h"
#include "tools/pevo-catalog/lint/LintOutput.h"
#include "tools/pevo-catalog/model/CatalogInput.h"

namespace pevo::catalog {
namespace {

struct LintOptions {
  std::string target;
  bool json = false;
  bool strict = false;
  std::optional<std::string> against;
};

int RunLint(const LintOptions& options, const ToolRunContext& context) {
  std::optional<IdBaseline> baseline;
  if (options.against) {
    // Standard input can be read through only once, so it cannot supply both catalogues.
    if (*options.against == kStandardInputSource && options.target == kStandardInputSource)
      throw Failure(FailureKind::Usage, "lint: standard input (-) can stand for SOURCE or OLD only, not both");
    LoadedCatalog old = LoadCatalogModel(*options.against, context.in);
    // The baseline owns the loaded catalogue by move; one from standard input is called "OLD" in
    // messages, as "-" would say little there.
    baseline = IdBaseline{std::move(old.catalog), *options.against == kStandardInputSource ? "OLD" : old.name};
  }
  const LintResult result = LintCatalog(options.target, context.in, baseline ? &*baseline : nullptr);
  if (options.json) {
    PrintLintJson(result, context.out);
  } else {
    PrintLintLines(result, context.out);
  }
  const Diagnostics& found = result.diagnostics;
  // Errors always give kExitFalse, warnings only with --strict: two warnings and no error give
  // kExitTrue without it.
  return found.HasErrors() || (options.strict && found.WarningCount() > 0) ? kExitFalse : kExitTrue;
}

}  // namespace

void AddLintCommand(CLI::App& app, ToolRun& run) {
  // The parser writes into these options and the callback reads them after this function has
  // returned, so the callback's copy of the pointer keeps them alive.
  const auto options = std::make_shared<LintOptions>();
  CLI::App* command = AddCommand(
      app, "lint",
      "Reports every problem of a catalogue source or directory in one pass, errors and warnings, each with its "
      "place; exit status 1 on errors (with --strict also on warnings)",
      "  pevo-catalog lint my-catalog\n"
      "  pevo-catalog lint my-catalog --json --strict\n"
      "  pevo-catalog lint catalog.json --against my-catalog");
  command
      ->add_option("SOURCE", options->target,
                   "a source document of either form, - for standard input, or a catalogue directory")
      ->required();
  command->add_flag("--json", options->json, "print one JSON object for machines");
  command->add_flag("--strict", options->strict, "exit with status 1 on warnings too");
  command->add_option("--against", options->against,
                      "an older catalogue (a directory or a source): warn of each category whose id, derived from "
                      "its code path, differs from the one it had there");
  RunsWhenGiven(command, run, [options](const ToolRunContext& context) { return RunLint(*options, context); });
}

}  // namespace pevo::catalog
