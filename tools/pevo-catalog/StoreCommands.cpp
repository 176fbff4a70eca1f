/*
 * Implements build, dump and verify on whole catalogues, turning the exceptions they expect into
 * messages and exit statuses. A build reads the source into a JSON document, hands it to
 * BuildCatalog and reports warnings and a summary, with one progress bar spanning both stages.
 * Dump and verify first check that the named catalogue is there, then read it and write their
 * result on `out`.
 */
#include "tools/pevo-catalog/StoreCommands.h"

#include <chrono>
#include <exception>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/qbase/files/VerifyStore.h"
#include "schema/StoreLayout.h"
#include "tools/pevo-catalog/CatalogLocation.h"
#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/ProgressBar.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"
#include "tools/pevo-catalog/recordsource/PathText.h"
#include "tools/pevo-catalog/recordsource/PlacedProblems.h"
#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"

namespace pevo::catalog {
namespace {

// The catalogue named for dump or verify, when it is there; otherwise says
// what is missing.
bool CatalogPresent(const Invocation& invocation, std::ostream& err) {
  if (const auto problem = MissingCatalogProblem(NamedCatalog(invocation.directory))) {
    err << "pevo-catalog: " << *problem << "\n";
    return false;
  }
  return true;
}

// The share of a build's progress that reading the source takes.
constexpr double kReadShare = 0.15;

// "3 categories" or "1 category".
std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// "8 disciplines, 61 categories, 40 properties, 12 units in 0.12 s".
std::string BuildSummary(const BuiltCatalog& built, std::chrono::steady_clock::time_point started) {
  // Measured from the start of RunBuild, so the time includes reading the source.
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  std::ostringstream text;
  text << Counted(built.disciplines, "discipline", "disciplines") << ", "
       << Counted(built.categories, "category", "categories") << ", "
       << Counted(built.properties, "property", "properties") << ", " << Counted(built.units, "unit", "units") << " in "
       << std::fixed << std::setprecision(2) << took.count() << " s";
  return text.str();
}

// Each error of `refusal` on a line, "pevo-catalog: SOURCE:LINE:COLUMN:
// PLACE: MESSAGE", then how many more were found than kept, then that
// nothing was written.
void ReportRefusal(const SourceRefusal& refusal, const std::filesystem::path* file, const std::string& sourceName,
                   std::ostream& err) {
  // `file` is null for a source from standard input, which has no path; `sourceName` then stands
  // for it in the messages.
  for (const std::string& line : PlacedProblemLines(refusal.errors(), refusal.omitted(), "errors", file, sourceName))
    err << "pevo-catalog: " << line << "\n";
  err << "nothing was written\n";
}

}  // namespace

// Each way out of the work below calls Finish before it writes to `err`, because the bar's thread
// draws on that same stream and its line must be gone first.
int RunBuild(const Invocation& invocation, std::istream& in, std::ostream& out, std::ostream& err) {
  const auto started = std::chrono::steady_clock::now();
  const bool fromInput = invocation.source == kStandardInputSource;
  const std::string sourceName = fromInput ? "<stdin>" : invocation.source;
  const auto source = PathFromUtf8(invocation.source);
  std::error_code error;
  // The error code keeps a path that cannot be examined from throwing; it counts as no source
  // document, just as a directory does.
  if (!fromInput && !std::filesystem::is_regular_file(source, error)) {
    err << "pevo-catalog: no source document at " << invocation.source << "\n";
    return kExitUsage;
  }
  // Created before the reading starts, so that the bar's delay and its elapsed time count from
  // there.
  ProgressBar progress(err, &err == &std::cerr && StandardErrorIsTerminal());
  progress.Show(0, "reading");
  nlohmann::json document;
  try {
    document = fromInput ? ReadSourceDocument(in, sourceName) : ReadSourceDocument(source);
  } catch (const SourceError& unreadable) {
    progress.Finish();
    err << "pevo-catalog: " << unreadable.what() << "\nnothing was written\n";
    return kExitFalse;
  }
  BuiltCatalog built;
  try {
    // BuildCatalog reports its own progress from 0 to 1, which the callback maps onto what reading
    // left over: 0.2 becomes 0.15 + 0.85 * 0.2 = 0.32, so the bar never falls back when building
    // begins.
    built = BuildCatalog(
        document, PathFromUtf8(invocation.directory),
        BuildOptions{.allowEmpty = invocation.allowEmpty, .force = invocation.force},
        [&](double done, std::string_view step) { progress.Show(kReadShare + (1 - kReadShare) * done, step); });
  } catch (const SourceRefusal& refusal) {
    progress.Finish();
    // Drops the parsed document, which the report does not use, before the lines are put together.
    document = nullptr;
    ReportRefusal(refusal, fromInput ? nullptr : &source, sourceName, err);
    return kExitFalse;
  } catch (const SourceError& refusal) {
    progress.Finish();
    err << "pevo-catalog: " << sourceName << ": " << refusal.what() << "\nnothing was written\n";
    return kExitFalse;
  } catch (const qbase::StatusError& failure) {
    progress.Finish();
    // NotDurable is the one status that means the catalogue was put in place, so it gets a warning
    // and an exit status of its own. Any other status leaves the earlier catalogue as it was.
    if (failure.status().kind() != qbase::StatusKind::NotDurable) {
      err << "pevo-catalog: building " << invocation.directory << " failed: " << failure.what()
          << "\nthe catalogue there is unchanged\n";
      return kExitFalse;
    }
    // `built` was not assigned when the exception came, so there are no counts or source warnings
    // to print here.
    err << "pevo-catalog: warning: built " << invocation.directory << " from " << sourceName
        << ", but it may not survive a crash of the system: " << failure.what() << "\n";
    return kExitPublishedWithWarning;
  } catch (const std::exception& failure) {
    progress.Finish();
    err << "pevo-catalog: building " << invocation.directory << " failed: " << failure.what() << "\n";
    return kExitFalse;
  }
  // The bar must be cleared before the warnings go to `err` and the summary to `out`, which may
  // share the terminal.
  progress.Finish();
  const Diagnostics& warnings = built.warnings;
  // Warnings do not change the exit status: they are listed on `err`, with the number left out,
  // and the build still returns kExitTrue.
  for (const std::string& line : PlacedProblemLines(warnings.all(), warnings.OmittedCount(), "warnings",
                                                    fromInput ? nullptr : &source, sourceName))
    err << "pevo-catalog: warning: " << line << "\n";
  out << "built " << invocation.directory << " from " << sourceName << ": " << BuildSummary(built, started) << "\n";
  return kExitTrue;
}

int RunDump(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  if (!CatalogPresent(invocation, err)) return kExitUsage;
  try {
    const nlohmann::json records = DumpCatalog(PathFromUtf8(invocation.directory));
    // The conversion and the whole text are finished before anything is written, so a catalogue
    // that cannot be read or expressed leaves `out` empty.
    out << (invocation.authoring ? DecompileToAuthoring(records) : records).dump(2) << "\n";
  } catch (const qbase::StatusError& damage) {
    // Reading reports a single problem through the exception, hence the pointer to verify, which
    // lists them all.
    err << "pevo-catalog: cannot read " << invocation.directory << ": " << damage.what()
        << "\nrun `pevo-catalog verify " << invocation.directory << "` for every problem\n";
    return kExitFalse;
  } catch (const SourceError& inexpressible) {
    err << "pevo-catalog: cannot dump " << invocation.directory << ": " << inexpressible.what() << "\n";
    return kExitFalse;
  }
  return kExitTrue;
}

int RunVerify(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  if (!CatalogPresent(invocation, err)) return kExitUsage;
  const auto problems = qbase::VerifyStore(PathFromUtf8(invocation.directory), schema::CatalogFiles());
  // The problems are this command's result rather than its errors, so they go to `out`; `err` is
  // used only when the catalogue is missing.
  for (const qbase::Status& problem : problems) out << problem.message() << "\n";
  if (!problems.empty()) return kExitFalse;
  out << "ok\n";
  return kExitTrue;
}

}  // namespace pevo::catalog
