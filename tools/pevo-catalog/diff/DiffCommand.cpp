/*
 * Registers the `diff` subcommand and runs it. Parsing fills a DiffOptions, then RunDiff loads
 * both catalogues, compares them, warns about lost ids and writes the report as text or JSON. The
 * report goes to `context.out` while progress and warnings go to `context.err`, so the JSON output
 * can be piped on its own. The exit status carries the result as well.
 */
#include "tools/pevo-catalog/diff/DiffCommand.h"

#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/ProgressBar.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/common/StandardInput.h"
#include "tools/pevo-catalog/diff/CatalogDiff.h"
#include "tools/pevo-catalog/diff/CatalogPair.h"
#include "tools/pevo-catalog/diff/DiffReport.h"

namespace pevo::catalog {
namespace {

struct DiffOptions {
  std::string old;
  std::string now;
  bool json = false;
};

// Warns on `err` of each category that loses its id, then tells once how
// to keep them in `newSource` (SOURCE where the new catalogue is no file).
void WarnOfLostIds(const CatalogDiff& diff, const std::string& oldName, const std::string& newSource,
                   std::ostream& err) {
  // Without this return the advice below would be printed even when no id was lost.
  if (diff.lostIds.empty()) return;
  for (const LostId& lost : diff.lostIds) WriteToolLine("warning: " + LostIdWarning(lost, oldName), err);
  err << KeepIdsAdvice(newSource, oldName) << "\n";
}

int RunDiff(const DiffOptions& options, const ToolRunContext& context) {
  // Checked before anything is loaded: LoadCatalogPair reads its two catalogues on separate
  // threads, which would otherwise both draw on `context.in`.
  if (options.old == kStandardInputSource && options.now == kStandardInputSource)
    throw Failure(FailureKind::Usage, "diff: standard input (-) can stand for one of the two catalogues only");
  // Cleared when it goes out of scope, before a failure is told.
  ProgressBar progress(context.err, DrawsProgress(context.err));
  progress.Show(0, "reading the two catalogues");
  const CatalogPair pair = LoadCatalogPair(options.old, options.now, context.in);
  progress.Show(0.8, "comparing");
  const CatalogDiff diff = CompareCatalogs(pair.old.catalog, pair.now.catalog);
  // Ends the bar before the warnings, which are written to the same stream.
  progress.Finish();
  // Only a source document read from a file has a name that the advice can put into its command. A
  // directory or `-` gets the placeholder SOURCE instead, and an old catalogue from standard input
  // is called OLD.
  const bool newIsSourceFile = !pair.now.fromDirectory && options.now != kStandardInputSource;
  WarnOfLostIds(diff, options.old == kStandardInputSource ? "OLD" : pair.old.name,
                newIsSourceFile ? pair.now.name : "SOURCE", context.err);
  if (options.json) {
    // A text that is not UTF-8 (as a store may hold) is shown, not refused.
    context.out << DiffJson(diff, pair.old.name, pair.now.name)
                       .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                << "\n";
  } else {
    PrintDiff(diff, pair.old.name, pair.now.name, context.out);
  }
  // Differences are a normal outcome told through the status, not a Failure.
  return diff.Same() ? kExitTrue : kExitFalse;
}

}  // namespace

void AddDiffCommand(CLI::App& app, ToolRun& run) {
  CLI::App* command = AddCommand(app, "diff",
                                 "Compares two catalogues (directories or source documents, in any mix) and "
                                 "prints what was added, removed or changed; exit status 0 when they are the "
                                 "same, 1 when they differ, 2 when either is missing, 4 when either is damaged",
                                 "  pevo-catalog diff my-catalog catalog.json\n"
                                 "  pevo-catalog diff catalog.json my-catalog --json");
  // Shared because the parser writes into these fields after this function has returned; the copy
  // held by the callback keeps them alive until the command runs.
  auto options = std::make_shared<DiffOptions>();
  command
      ->add_option("OLD", options->old, "the older catalogue: a directory, a source document, or - for standard input")
      ->required();
  command->add_option("NEW", options->now, "the newer catalogue, as OLD")->required();
  command->add_flag("--json", options->json, "print the changes as one JSON object");
  RunsWhenGiven(command, run, [options](const ToolRunContext& context) { return RunDiff(*options, context); });
}

}  // namespace pevo::catalog
