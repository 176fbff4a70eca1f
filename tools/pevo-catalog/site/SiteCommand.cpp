/*
 * Registers the site command with the command-line parser and carries it out. AddSiteCommand binds
 * the options to a shared SiteRequest and hands over an action that calls RunSite with it. RunSite
 * loads the catalogue, loads and compares an older one when asked, passes both results to
 * site::WriteSite and prints a summary from the report it returns. Failures leave RunSite as
 * exceptions, so the summary line is reached after a completed write and not otherwise.
 */
#include "tools/pevo-catalog/site/SiteCommand.h"

#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/ProgressBar.h"
#include "tools/pevo-catalog/common/Counted.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/diff/CatalogDiff.h"
#include "tools/pevo-catalog/model/CatalogInput.h"
#include "tools/pevo-catalog/recordsource/PathText.h"
#include "tools/pevo-catalog/site/SiteFiles.h"
#include "tools/pevo-catalog/site/SiteWriter.h"

namespace pevo::catalog {
namespace {

// How the site names a catalogue: by its directory's or file's name, not by
// a path of the machine that wrote the site ("-" stays as it is).
std::string ShownName(const std::string& argument) {
  // Normalizing first removes "." and ".." steps, so "sites/../my-catalog/" is named "my-catalog".
  // A path that ends in a separator has no file name of its own, and the next line then takes the
  // name from its parent path.
  const std::filesystem::path named = PathFromUtf8(argument).lexically_normal();
  const std::filesystem::path last = named.has_filename() ? named.filename() : named.parent_path().filename();
  // A root such as "/" has no last name at all; the argument is then shown as it was given rather
  // than as an empty title.
  return last.empty() ? argument : PathText(last);
}

// What the command line asked for. The parser writes into these fields and RunSite reads them
// later.
struct SiteRequest {
  // Unset when DIR is not given; CatalogArgument then has the run's own catalogue setting to go
  // by.
  std::optional<std::string> directory;
  std::string output;
  // Unset means no comparison: RunSite then loads one catalogue and gives WriteSite a null pointer
  // for the changes.
  std::optional<std::string> compare;
};

// Loading and comparing come before writing, so a catalogue that cannot be loaded stops the run
// before WriteSite is called. Success returns kExitTrue; errors are thrown, not returned.
int RunSite(const SiteRequest& request, const ToolRunContext& context) {
  // The parser's required() makes sure that -o is present, not that its text is non-empty, so an
  // empty name is refused here, before anything is loaded or drawn.
  if (request.output.empty()) throw Failure(FailureKind::Usage, "-o OUT must name a directory");
  // Cleared when it goes out of scope, before a failure is told.
  ProgressBar progress(context.err, DrawsProgress(context.err));
  progress.Show(0, "reading the catalogue");
  const CatalogLocation location = CatalogArgument(request.directory, context.catalog);
  LoadedCatalog loaded = LoadCatalogDirectory(location);
  // The name comes from the resolved location and not from request.directory, which may be unset,
  // so the default catalogue gets a name as well.
  loaded.name = ShownName(PathText(location.directory));
  // Declared outside the if so that the older catalogue stays loaded until the site has been
  // written.
  LoadedCatalog older;
  std::optional<site::SiteChanges> changes;
  if (request.compare) {
    // 0.15 is halfway through the reading share of 0.3, so the bar still stands below the point
    // where writing starts.
    progress.Show(0.15, "comparing with the older catalogue");
    // The stream is passed along because OLD may be "-", standard input.
    older = LoadCatalogModel(*request.compare, context.in);
    // The older catalogue is the first argument and the one being published the second; the order
    // gives the comparison its direction.
    changes = site::MarksOf(CompareCatalogs(older.catalog, loaded.catalog), ShownName(older.name));
  }
  // Reading takes about a third of the work, writing the pages the rest.
  constexpr double kRead = 0.3;
  // WriteSite reports its own progress from 0 to 1, which the callback maps onto the rest of the
  // bar: 0 shows as 0.3, 0.5 as 0.3 + 0.7 * 0.5 = 0.65, and 1 as 1.
  const site::SiteReport report =
      site::WriteSite(loaded.catalog, loaded.name, PathFromUtf8(request.output), changes ? &*changes : nullptr,
                      [&](double done, std::string_view step) { progress.Show(kRead + (1 - kRead) * done, step); });
  // The bar is ended before the summary is printed, since both streams may be the same terminal.
  progress.Finish();
  context.out << "wrote " << Counted(report.files, "file", "files") << " (" << Counted(report.bytes, "byte", "bytes")
              << ") to " << request.output << "; the largest is " << report.largestFile << " ("
              << Counted(report.largestBytes, "byte", "bytes") << ")\n";
  return kExitTrue;
}

}  // namespace

void AddSiteCommand(CLI::App& app, ToolRun& run) {
  // The parser keeps references to these fields and fills them after this function has returned,
  // so the request cannot be a local variable. The action below holds a shared pointer to it,
  // which keeps the fields alive as long as the action exists.
  auto request = std::make_shared<SiteRequest>();
  CLI::App* command = AddCommand(app, "site",
                                 "Writes a static HTML site of a catalogue into OUT: a page for each discipline, "
                                 "category and property, the units, and a search; it opens from a file, with no "
                                 "server and no network",
                                 "  pevo-catalog site -o catalogue-site\n"
                                 "  pevo-catalog site my-catalog -o catalogue-site --compare catalog.json");
  command->add_option("DIR", request->directory,
                      "the catalogue directory or source document (default: the catalogue the queries read)");
  command->add_option("-o,--output", request->output, "the directory to write the site into (created when missing)")
      ->type_name("OUT")
      ->required();
  command
      ->add_option("--compare", request->compare,
                   "mark what changed since this older catalogue (a directory or a source document; - : standard "
                   "input), on every page and on a summary page")
      ->type_name("OLD");
  RunsWhenGiven(command, run, [request](const ToolRunContext& context) { return RunSite(*request, context); });
}

}  // namespace pevo::catalog
