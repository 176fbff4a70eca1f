#pragma once
// The commands that explore a catalogue: what its files hold, the list of
// its properties, and shell completion.

#include "tools/pevo-catalog/ToolCommand.h"

namespace pevo::catalog {

// info [DIR] [--json]: format version, generation, fingerprint, when the
// catalogue was put in place, each file's size and record counts per class.
void AddInfoCommand(CLI::App& app, ToolRun& run);

// properties [SOURCE|DIR] [--json]: every property of a catalogue (by
// default the one the queries read), with its standard code and how many
// categories use it.
void AddPropertiesCommand(CLI::App& app, ToolRun& run);

// completion bash: a bash completion script for every command and option
// of the parser it is added to, printed on standard output.
void AddCompletionCommand(CLI::App& app, ToolRun& run);

}  // namespace pevo::catalog
