#pragma once
// The lint command: every problem of a catalogue source or directory.

#include "tools/pevo-catalog/ToolCommand.h"

namespace pevo::catalog {

// lint SOURCE|DIR [--json] [--strict]: exit status 0 without errors (1 with
// --strict where there are warnings), 1 with errors, 2 when nothing is at
// the path, 4 when a directory's files cannot be read.
void AddLintCommand(CLI::App& app, ToolRun& run);

}  // namespace pevo::catalog
