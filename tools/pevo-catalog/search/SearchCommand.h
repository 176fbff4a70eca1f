#pragma once
// The search command: finds categories, properties and values by the words
// of their names, codes and descriptions.

#include "tools/pevo-catalog/ToolCommand.h"

namespace pevo::catalog {

// Adds `search TEXT... [--kind KIND] [--limit N] [--json] [--in SOURCE|DIR]`.
void AddSearchCommand(CLI::App& app, ToolRun& run);

}  // namespace pevo::catalog
