// pevo-catalog: builds, dumps and verifies catalogue directories and runs
// the query operations of the catalogue library from the command line.

#include <exception>
#include <iostream>
#include <variant>

#include "tools/pevo-catalog/CommandLine.h"
#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/QueryCommand.h"
#include "tools/pevo-catalog/StoreCommands.h"
#include "tools/pevo-catalog/Utf8Console.h"

namespace {

int Run(const pevo::catalog::Invocation& invocation) {
  using pevo::catalog::Action;
  switch (invocation.action) {
    case Action::Build: return pevo::catalog::RunBuild(invocation, std::cin, std::cout, std::cerr);
    case Action::Dump: return pevo::catalog::RunDump(invocation, std::cout, std::cerr);
    case Action::Verify: return pevo::catalog::RunVerify(invocation, std::cout, std::cerr);
    case Action::Query: return pevo::catalog::RunQueryCommand(invocation, std::cout, std::cerr);
    // A tool command carries its own function, which gets the three streams and the invocation's
    // catalog together.
    case Action::Tool: return invocation.run({std::cin, std::cout, std::cerr, invocation.catalog});
  }
  // Reached only when the action matches no case. Without a default label, a compiler that checks
  // switches can point out an enumerator that has none.
  return pevo::catalog::kExitInternal;
}

}  // namespace

int main(int argc, char** argv) {
  pevo::catalog::UseUtf8Output();
  const pevo::catalog::Utf8Arguments arguments(argc, argv);
  const auto parsed = pevo::catalog::ParseCommandLine(arguments.Count(), arguments.Values());
  // An int here means that parsing has already settled the exit status, so no command runs.
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  try {
    return Run(std::get<pevo::catalog::Invocation>(parsed));
  } catch (const std::exception& failure) {
    // Only exceptions derived from std::exception that leave the command end here; parsing is done
    // before the try block.
    std::cerr << "pevo-catalog: " << failure.what() << "\n";
    return pevo::catalog::kExitInternal;
  }
}
