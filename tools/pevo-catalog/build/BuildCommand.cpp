#include "tools/pevo-catalog/build/BuildCommand.h"

#include <chrono>
#include <exception>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include <CLI/CLI.hpp>

#include "platform/qbase/Status.h"
#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/ProgressBar.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/common/OutOfMemory.h"
#include "tools/pevo-catalog/common/InputFile.h"
#include "tools/pevo-catalog/common/StandardInput.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"
#include "tools/pevo-catalog/recordsource/PathText.h"
#include "tools/pevo-catalog/recordsource/PlacedProblems.h"
#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"

namespace pevo::catalog {
namespace {

constexpr const char* kNothingWritten = "nothing was written";

struct BuildRequest {
  std::string source;     // the source document (or kStandardInputSource), UTF-8
  std::string directory;  // the catalogue directory, UTF-8
  bool allowEmpty = false;
  bool force = false;
};

// The share of a build's progress that reading the source takes.
constexpr double kReadShare = 0.15;

// "3 categories" or "1 category".
std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// "8 disciplines, 61 categories, 40 properties, 12 units in 0.12 s".
std::string BuildSummary(const BuiltCatalog& built, std::chrono::steady_clock::time_point started) {
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  std::ostringstream text;
  text << Counted(built.disciplines, "discipline", "disciplines") << ", "
       << Counted(built.categories, "category", "categories") << ", "
       << Counted(built.properties, "property", "properties") << ", " << Counted(built.units, "unit", "units") << " in "
       << std::fixed << std::setprecision(2) << took.count() << " s";
  return text.str();
}

// The failure of a refused source: each of its errors on a line, then how
// many more were found than kept (PlacedProblemLines); and that nothing was
// written.
Failure RefusalFailure(const SourceRefusal& refusal, const std::filesystem::path* file, const std::string& sourceName) {
  std::string lines;
  for (const std::string& line : PlacedProblemLines(refusal.errors(), refusal.omitted(), "errors", file, sourceName))
    lines += (lines.empty() ? "" : "\n") + line;
  return Failure(FailureKind::Refused, lines, kNothingWritten);
}

int RunBuild(const BuildRequest& request, const ToolRunContext& context) {
  const auto started = std::chrono::steady_clock::now();
  const bool fromInput = request.source == kStandardInputSource;
  const std::string sourceName = fromInput ? "<stdin>" : request.source;
  const auto source = PathFromUtf8(request.source);
  if (!fromInput) RequireRegularFile(source, request.source, "no source document at " + request.source);
  // Cleared when it goes out of scope, before a failure is told.
  ProgressBar progress(context.err, &context.err == &std::cerr && StandardErrorIsTerminal());
  progress.Show(0, "reading");
  nlohmann::json document;
  try {
    document = fromInput ? ReadSourceDocument(context.in, sourceName) : ReadSourceDocument(source);
  } catch (const SourceError& unreadable) {
    throw Failure(FailureKind::Refused, unreadable.what(), kNothingWritten);
  }
  BuiltCatalog built;
  try {
    built = BuildCatalog(
        document, PathFromUtf8(request.directory),
        BuildOptions{.allowEmpty = request.allowEmpty, .force = request.force},
        [&](double done, std::string_view step) { progress.Show(kReadShare + (1 - kReadShare) * done, step); });
  } catch (const SourceRefusal& refusal) {
    document = nullptr;
    throw RefusalFailure(refusal, fromInput ? nullptr : &source, sourceName);
  } catch (const SourceError& refusal) {
    throw Failure(FailureKind::Refused, sourceName + ": " + refusal.what(), kNothingWritten);
  } catch (const qbase::StatusError& failure) {
    if (failure.status().kind() != qbase::StatusKind::NotDurable) {
      throw Failure(FailureKind::Refused, "building " + request.directory + " failed: " + failure.what(),
                    "the catalogue there is unchanged");
    }
    throw Failure(FailureKind::NotDurable, "warning: built " + request.directory + " from " + sourceName +
                                               ", but it may not survive a crash of the system: " + failure.what());
  } catch (const Failure&) {
    throw;
  } catch (const std::exception& failure) {
    if (IsOutOfMemory(failure)) throw;  // told as running out of memory, where the command runs
    throw Failure(FailureKind::Refused, "building " + request.directory + " failed: " + failure.what());
  }
  progress.Finish();
  const Diagnostics& warnings = built.warnings;
  for (const std::string& line : PlacedProblemLines(warnings.all(), warnings.OmittedCount(), "warnings",
                                                    fromInput ? nullptr : &source, sourceName))
    WriteToolLine("warning: " + line, context.err);
  if (!built.leftBehind.empty())
    WriteToolLine("warning: built " + request.directory + ", but " + built.leftBehind, context.err);
  context.out << "built " << request.directory << " from " << sourceName << ": " << BuildSummary(built, started)
              << "\n";
  return kExitTrue;
}

}  // namespace

void AddBuildCommand(CLI::App& app, ToolRun& run) {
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
