#pragma once
// One call of pevo-catalog as its command line asks for it: what stays
// global to every command (--catalog) and what the command given runs.

#include <optional>
#include <string>

#include "tools/pevo-catalog/ToolCommand.h"

namespace pevo::catalog {

struct Invocation {
  std::optional<std::string> catalog;  // --catalog DIR, when given
  std::string command;                 // the command word given ("import")
  ToolRun run;                         // the command given
};

}  // namespace pevo::catalog
