#pragma once
// The commands that carry a catalogue to and from the formats of the
// field: `import --from FORMAT SOURCE` writes an authoring document from a
// bSDD dictionary, and `export --to FORMAT [DIR]` writes a catalogue as one.

#include "tools/pevo-catalog/ToolCommand.h"

namespace pevo::catalog {

// Adds `import` to the tool's commands.
void AddImportCommand(CLI::App& app, ToolRun& run);

// Adds `export` to the tool's commands.
void AddExportCommand(CLI::App& app, ToolRun& run);

}  // namespace pevo::catalog
