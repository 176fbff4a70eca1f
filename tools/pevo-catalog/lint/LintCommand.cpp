#include "tools/pevo-catalog/lint/LintCommand.h"

#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/lint/LintEngine.h"
#include "tools/pevo-catalog/lint/LintOutput.h"

namespace pevo::catalog {
namespace {

struct LintOptions {
  std::string target;
  bool json = false;
  bool strict = false;
};

int RunLint(const LintOptions& options, const ToolRunContext& context) {
  const LintResult result = LintCatalog(options.target, context.in);
  if (options.json) {
    PrintLintJson(result, context.out);
  } else {
    PrintLintLines(result, context.out);
  }
  const Diagnostics& found = result.diagnostics;
  return found.HasErrors() || (options.strict && found.WarningCount() > 0) ? kExitFalse : kExitTrue;
}

}  // namespace

void AddLintCommand(CLI::App& app, ToolRun& run) {
  const auto options = std::make_shared<LintOptions>();
  CLI::App* command = AddCommand(
      app, "lint",
      "Reports every problem of a catalogue source or directory in one pass, errors and warnings, each with its "
      "place; exit status 1 on errors (with --strict also on warnings)",
      "  pevo-catalog lint my-catalog\n"
      "  pevo-catalog lint my-catalog --json --strict");
  command
      ->add_option("SOURCE", options->target,
                   "a source document of either form, - for standard input, or a catalogue directory")
      ->required();
  command->add_flag("--json", options->json, "print one JSON object for machines");
  command->add_flag("--strict", options->strict, "exit with status 1 on warnings too");
  RunsWhenGiven(command, run, [options](const ToolRunContext& context) { return RunLint(*options, context); });
}

}  // namespace pevo::catalog
