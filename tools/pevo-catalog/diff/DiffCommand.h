#pragma once
// The diff command: compares two catalogues, each a directory or a source
// document of either form, and prints what changed.

#include "tools/pevo-catalog/ToolCommand.h"

namespace pevo::catalog {

// Adds `diff OLD NEW [--json]`. It exits with kExitTrue when the catalogues
// are the same, kExitFalse when they differ and kExitUsage when either
// cannot be read (missing, unreadable, damaged or refused).
void AddDiffCommand(CLI::App& app, ToolRun& run);

}  // namespace pevo::catalog
