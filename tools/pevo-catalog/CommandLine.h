#pragma once
// The command line of pevo-catalog:
//   pevo-catalog [--catalog DIR] COMMAND ... [--json]
//   pevo-catalog build SOURCE -o DIR | dump DIR [--authoring] | verify DIR

#include <variant>

#include "tools/pevo-catalog/Invocation.h"

namespace pevo::catalog {

// The invocation that the arguments (UTF-8) ask for, or the exit status when
// parsing alone ends the call: 0 after printing help, 2 after printing a
// usage error.
std::variant<Invocation, int> ParseCommandLine(int argc, const char* const* argv);

}  // namespace pevo::catalog
