#pragma once
// The commands that explore a catalogue: what its files hold, the list of
// its properties, the finders beside the query commands (a category by its
// code path, a property by its id), and shell completion.

#include <string>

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

// category --path CODE/PATH: the category at that code path of the
// catalogue that the queries read, printed as `category ID` prints it.
ToolRun FindCategoryByPath(std::string codePath, bool json);

// property --id ID: the property with that object id, printed as
// `property --standard-code` prints a property.
ToolRun FindPropertyById(std::string id, bool json);

}  // namespace pevo::catalog
