#pragma once
// dump DIR [--authoring]: a catalogue directory printed as a source
// document, record-level or in the authoring form.

#include "tools/pevo-catalog/ToolCommand.h"

namespace pevo::catalog {

// Adds `dump`: the document on standard output.
void AddDumpCommand(CLI::App& app, ToolRun& run);

}  // namespace pevo::catalog
