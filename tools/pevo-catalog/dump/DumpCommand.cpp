/*
 * Adds a subcommand that reads a catalogue directory and prints it as JSON, either the records as
 * read or their authoring form. Parsing only fills a shared request; the reading waits for the
 * callback, which hands that request to RunDump.
 */
#include "tools/pevo-catalog/dump/DumpCommand.h"

#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "platform/qbase/Status.h"
#include "tools/pevo-catalog/CatalogLocation.h"
#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/authoring/AuthoringWriter.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/model/StoreReader.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::catalog {
namespace {

struct DumpRequest {
  std::string directory;  // UTF-8
  bool authoring = false;
};

int RunDump(const DumpRequest& request, const ToolRunContext& context) {
  // Stands outside the try, so what it throws is not reworded by the handlers below.
  RequireCatalogThere(NamedCatalog(request.directory));
  try {
    const nlohmann::json records = DumpCatalog(PathFromUtf8(request.directory));
    if (request.authoring) {
      // The whole text is built before the first write, so a conversion that throws leaves no
      // partial document on the output.
      context.out << authoring::InAuthoringOrder(DecompileToAuthoring(records)).dump(2) << "\n";
    } else {
      context.out << records.dump(2) << "\n";
    }
  } catch (const qbase::StatusError& damage) {
    throw StoreReadFailure(PathFromUtf8(request.directory), damage.status(),
                           "run `pevo-catalog verify " + request.directory + "` for every problem");
  } catch (const SourceError& inexpressible) {
    // Keeps the source error's own reason, after a prefix such as "cannot dump my-catalog: ".
    throw Failure(FailureKind::Refused, "cannot dump " + request.directory + ": " + inexpressible.what());
  }
  return kExitTrue;
}

}  // namespace

void AddDumpCommand(CLI::App& app, ToolRun& run) {
  // The parser writes into these fields after this function has returned, so the callback's copy
  // of the pointer must keep them alive.
  auto request = std::make_shared<DumpRequest>();
  CLI::App* dump = AddCommand(app, "dump", "Prints a catalogue directory as a record-level source document",
                              "  pevo-catalog dump my-catalog > catalog.json\n"
                              "  pevo-catalog dump my-catalog --authoring");
  dump->add_option("DIR", request->directory, "catalogue directory")->required();
  dump->add_flag("--authoring", request->authoring, "print an authoring document instead");
  RunsWhenGiven(dump, run, [request](const ToolRunContext& context) { return RunDump(*request, context); });
}

}  // namespace pevo::catalog
