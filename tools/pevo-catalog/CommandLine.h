#pragma once
// The command line of pevo-catalog:
//   pevo-catalog [--catalog DIR] COMMAND ... [--json]
//   pevo-catalog build SOURCE -o DIR | dump DIR [--authoring] | verify DIR | ...

#include <istream>
#include <ostream>
#include <variant>

#include "tools/pevo-catalog/Invocation.h"

namespace pevo::catalog {

// The invocation that the arguments (UTF-8) ask for, or the exit status when
// parsing alone ends the call: 0 after printing help, 2 after printing a
// usage error.
std::variant<Invocation, int> ParseCommandLine(int argc, const char* const* argv);

// Runs the command of the invocation and returns its exit status. A
// failure it throws is told on `err` (ExitStatus.h: WriteFailure) and
// ends it with the status of its kind; running out of memory
// (common/OutOfMemory.h) as the refusal "not enough memory to run
// `pevo-catalog COMMAND`", also where it ends the process through
// std::terminate (on a thread, in code that may not throw); any other
// exception as an internal failure.
int RunInvocation(const Invocation& invocation, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace pevo::catalog
