#pragma once
// build SOURCE -o DIR [--allow-empty]: a catalogue directory from a source
// document of either form.

#include "tools/pevo-catalog/ToolCommand.h"

namespace pevo::catalog {

// Adds `build`. Nothing is written when the source is refused, and every
// error is named, each on a line of its own. A build that succeeds prints
// one line with what it built and how long it took; one that runs for over
// a second shows a progress bar while it runs, where standard error is a
// terminal. A SOURCE of "-" is read from standard input and named
// "<stdin>" in the messages.
void AddBuildCommand(CLI::App& app, ToolRun& run);

}  // namespace pevo::catalog
