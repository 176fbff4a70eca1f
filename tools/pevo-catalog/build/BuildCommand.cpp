/*
 * Declares the build command and runs it. Parsing fills a shared request, and the registered
 * handler later passes it to BuildFromSource, which does the work and reports failure by throwing.
 * After a success, warnings go to the error stream and a single summary line goes to the output
 * stream.
 */
#include "tools/pevo-catalog/build/BuildCommand.h"

#include <chrono>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/ProgressBar.h"
#include "tools/pevo-catalog/build/SourceBuild.h"
#include "tools/pevo-catalog/common/Counted.h"

namespace pevo::catalog {
namespace {

// Filled by the command-line parser through references to its fields, then only read by RunBuild.
struct BuildRequest {
  std::string source;     // the source document (or kStandardInputSource), UTF-8
  std::string directory;  // the catalogue directory, UTF-8
  bool allowEmpty = false;
  bool force = false;
};

// "8 disciplines, 61 categories, 40 properties, 12 units in 0.12 s".
std::string BuildSummary(const BuiltCatalog& built, std::chrono::steady_clock::time_point started) {
  // Held as seconds in a double, so 123 milliseconds prints as "0.12 s". The steady clock keeps
  // the figure right when the system time is changed during a build.
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  std::ostringstream text;
  text << Counted(built.disciplines, "discipline", "disciplines") << ", "
       << Counted(built.categories, "category", "categories") << ", "
       << Counted(built.properties, "property", "properties") << ", " << Counted(built.units, "unit", "units") << " in "
       << std::fixed << std::setprecision(2) << took.count() << " s";
  return text.str();
}

int RunBuild(const BuildRequest& request, const ToolRunContext& context) {
  // Taken before the source is opened, so the reported time covers reading as well as building.
  const auto started = std::chrono::steady_clock::now();
  // Cleared when it goes out of scope, before a failure is told.
  ProgressBar progress(context.err, DrawsProgress(context.err));
  // A refusal leaves here as an exception, so the lines below are reached only when the catalogue
  // has been built.
  const SourceBuildResult result = BuildFromSource(
      SourceBuildRequest{request.source, request.directory,
                         BuildOptions{.allowEmpty = request.allowEmpty, .force = request.force}},
      context.in, [&](double done, std::string_view step) { progress.Show(done, step); });
  // The bar shares the error stream with the warnings, so it is ended before the first of them is
  // written.
  progress.Finish();
  for (const std::string& line : result.warningLines) WriteToolLine(line, context.err);
  // Something left behind does not undo the build: it is told as a warning and the command still
  // returns kExitTrue.
  if (!result.built.leftBehind.empty())
    WriteToolLine("warning: built " + request.directory + ", but " + result.built.leftBehind, context.err);
  context.out << "built " << request.directory << " from " << result.sourceName << ": "
              << BuildSummary(result.built, started) << "\n";
  return kExitTrue;
}

}  // namespace

void AddBuildCommand(CLI::App& app, ToolRun& run) {
  // The options are bound to these fields by reference and are filled at parsing, after this
  // function has returned. The handler holds its own copy of the pointer, which keeps the fields
  // alive until the command runs; a local object would dangle.
  auto request = std::make_shared<BuildRequest>();
  CLI::App* build = AddCommand(app, "build",
                               "Builds a catalogue directory from a source document (record-level "
                               "or authoring); nothing is written when the source is refused",
                               "  pevo-catalog build catalog.json -o my-catalog\n"
                               "  pevo-catalog build - -o my-catalog < catalog.json");
  build->add_option("SOURCE", request->source, "JSON source document; - reads it from standard input")->required();
  build->add_option("-o,--output", request->directory, "catalogue directory to write (created if missing)")
      ->type_name("DIR")
      ->required();
  build->add_flag("--allow-empty", request->allowEmpty,
                  "replace a catalogue that holds records with a source that holds none");
  build->add_flag("--force", request->force,
                  "build a source whose sub-category lists the readers must repair (or that empties the "
                  "catalogue) as written, with warnings; what the files cannot hold stays refused");
  RunsWhenGiven(build, run, [request](const ToolRunContext& context) { return RunBuild(*request, context); });
}

}  // namespace pevo::catalog
