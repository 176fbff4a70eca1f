// pevo-catalog: builds, dumps and verifies catalogue directories and runs
// the query operations of the catalogue library from the command line.

#include <iostream>
#include <variant>

#include "tools/pevo-catalog/CommandLine.h"
#include "tools/pevo-catalog/Utf8Console.h"

int main(int argc, char** argv) {
  pevo::catalog::UseUtf8Output();
  const pevo::catalog::Utf8Arguments arguments(argc, argv);
  const auto parsed = pevo::catalog::ParseCommandLine(arguments.Count(), arguments.Values());
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  return pevo::catalog::RunInvocation(std::get<pevo::catalog::Invocation>(parsed), std::cin, std::cout, std::cerr);
}
