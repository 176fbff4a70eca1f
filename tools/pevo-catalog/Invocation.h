#pragma once
// One call of pevo-catalog as its command line asks for it.

#include <optional>
#include <string>
#include <string_view>

#include "tools/pevo-catalog/ToolCommand.h"

namespace pevo::catalog {

// The nine query operations, one for each command form.
enum class QueryKind {
  Disciplines,             // disciplines
  Discipline,              // discipline CODE
  Category,                // category ID
  CategoryByMappedName,    // category --mapped-name NAME
  CategoryByStandardCode,  // category --standard-code CODE
  PropertyByStandardCode,  // property --standard-code CODE
  CodeOfCategory,          // code --category GUID
  CodeOfProperty,          // code --property GUID [--value N]
  Units,                   // units
};

struct QueryRequest {
  QueryKind kind = QueryKind::Disciplines;
  std::string key;       // UTF-8, as given
  int valueNumber = -1;  // CodeOfProperty only
};

// Tool: one of the tool's own commands (ToolCommand.h), its work in `run`.
enum class Action { Build, Dump, Verify, Query, Tool };

// The build source that stands for standard input.
inline constexpr std::string_view kStandardInputSource = "-";

struct Invocation {
  Action action = Action::Query;
  // Store commands: the source document (or kStandardInputSource) and the
  // catalogue directory (UTF-8).
  std::string source;
  std::string directory;
  bool authoring = false;   // dump --authoring
  bool allowEmpty = false;  // build --allow-empty
  bool force = false;       // build --force
  // Queries: --catalog, when given, and --json.
  std::optional<std::string> catalog;
  bool json = false;
  QueryRequest query;
  // The tool's own commands: what the one given runs.
  ToolRun run;
};

}  // namespace pevo::catalog
