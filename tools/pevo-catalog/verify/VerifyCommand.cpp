/*
 * Registers the verify command and runs it in two stages: first each file is checked whole while
 * it is read, then, only if that found nothing, the carried codes are checked in the content just
 * read. Problems are printed one to a line as they are gathered, and a failure with their count
 * ends the run; a catalogue without problems prints "ok".
 */
#include "tools/pevo-catalog/verify/VerifyCommand.h"

#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "platform/qbase/files/ReadStore.h"
#include "schema/StoreLayout.h"
#include "tools/pevo-catalog/CatalogLocation.h"
#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/recordsource/PathText.h"
#include "tools/pevo-catalog/verify/CarriedCodesCheck.h"

namespace pevo::catalog {
namespace {

int RunVerify(const std::string& directory, const ToolRunContext& context) {
  const CatalogLocation location = NamedCatalog(directory);
  RequireCatalogThere(location);
  // One read of each file serves both checks, so that what is checked for
  // its content is the catalogue that was checked whole.
  qbase::ReadBack catalog;
  const auto problems =
      qbase::VerifyAndReadStore(qbase::StoreDirectory(location.directory), schema::CatalogFiles(), catalog);
  // The problems go to the output before the failure is thrown below, whose message holds only
  // their number.
  for (const qbase::Status& problem : problems) context.out << problem.message() << "\n";
  // Files that are sound whole are checked for what they hold.
  const auto disagreements = problems.empty() ? CarriedCodeProblems(catalog.content) : std::vector<std::string>{};
  for (const std::string& problem : disagreements) context.out << problem << "\n";
  if (problems.empty() && disagreements.empty()) {
    context.out << "ok\n";
    return kExitTrue;
  }
  // At most one of the two lists has entries, since the second check runs only when the first list
  // is empty; the sum is therefore the size of whichever failed, and at least 1 here.
  const std::size_t count = problems.size() + disagreements.size();
  // The count picks the wording: 1 gives "1 problem", 3 gives "3 problems". The directory is
  // repeated as the user typed it, so that the suggested command fits their call.
  throw Failure(FailureKind::Damaged, "the catalogue at " + directory + " is damaged: " + std::to_string(count) +
                                          (count == 1 ? " problem" : " problems") + "; rebuild it with " +
                                          "`pevo-catalog build SOURCE -o " + directory + "`");
}

}  // namespace

void AddVerifyCommand(CLI::App& app, ToolRun& run) {
  // The parser fills this string after this function has returned, so it cannot be a local
  // variable; shared ownership keeps it alive.
  auto directory = std::make_shared<std::string>();
  CLI::App* verify = AddCommand(app, "verify",
                                "Checks every file of a catalogue directory whole and prints each "
                                "problem; exit status 4 on any damage",
                                "  pevo-catalog verify my-catalog");
  verify->add_option("DIR", *directory, "catalogue directory")->required();
  // The lambda holds its own copy of the pointer and reads the string only when it runs, by which
  // time parsing has set it. Reading it here would give an empty directory.
  RunsWhenGiven(verify, run, [directory](const ToolRunContext& context) { return RunVerify(*directory, context); });
}

}  // namespace pevo::catalog
