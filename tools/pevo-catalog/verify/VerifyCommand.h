#pragma once
// verify DIR: every file of a catalogue directory checked whole.

#include "tools/pevo-catalog/ToolCommand.h"

namespace pevo::catalog {

// Adds `verify`: each problem on standard output, or "ok"; a catalogue
// with problems is a Damaged failure.
void AddVerifyCommand(CLI::App& app, ToolRun& run);

}  // namespace pevo::catalog
