#pragma once
// The site command: a static HTML site of a catalogue (docs/site.md).

#include "tools/pevo-catalog/ToolCommand.h"

namespace pevo::catalog {

// Adds `site [DIR] -o OUT [--compare OLD]`.
void AddSiteCommand(CLI::App& app, ToolRun& run);

}  // namespace pevo::catalog
