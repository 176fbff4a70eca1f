#pragma once
// The pin-ids command: keeps the ids of an older catalogue in an authoring
// source whose categories moved or changed codes.

#include "tools/pevo-catalog/ToolCommand.h"

namespace pevo::catalog {

// Adds `pin-ids SOURCE --from OLD [--all] [-o FILE]`. It exits with
// kExitTrue when the source was written (or had nothing to pin), and by the
// failure's kind otherwise: usage or missing 2, refused 1, damaged 4.
void AddPinIdsCommand(CLI::App& app, ToolRun& run);

}  // namespace pevo::catalog
