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

// completion SHELL: a bash, zsh or fish completion script for every
// command, option and option value of the parser it is added to, printed on
// standard output; completion --list codes|paths: the catalogue's words that
// the scripts complete.
void AddCompletionCommand(CLI::App& app, ToolRun& run);

}  // namespace pevo::catalog
