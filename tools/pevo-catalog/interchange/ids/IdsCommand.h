#pragma once
// `export --to ids` and `import --from ids`: the options IDS needs and the
// catalogue does not hold, and the two runs, for the interchange commands
// (InterchangeCommands.h) to register and call.

#include <optional>
#include <string>

#include "tools/pevo-catalog/ToolCommand.h"

namespace pevo::catalog {

struct IdsExportOptions {
  std::optional<std::string> title;
  std::optional<std::string> classificationSystem;
  std::optional<std::string> ifcVersion;
  std::optional<std::string> propertySets;  // the property-set map's file
  std::optional<std::string> category;      // a code path
};

// Adds the options of `export --to ids` to `command`, into `options`.
void AddIdsExportOptions(CLI::App& command, IdsExportOptions& options);

// The first of `options` that was given, as a usage error for `export --to
// FORMAT`; nullopt when none was.
std::optional<std::string> MisplacedIdsOption(const IdsExportOptions& options, const std::string& format);

// Writes the catalogue `catalog` names (the queries' own when not given) as
// the IDS file `output`; returns the exit status. Throws Failure.
int RunIdsExport(const IdsExportOptions& options, const std::optional<std::string>& catalog,
                 const std::optional<std::string>& output, const ToolRunContext& context);

// Reads the IDS file `source` into the authoring document `output`
// (standard output when not given), listing in `report` what it cannot
// keep; returns the exit status. Throws Failure.
int RunIdsImport(const std::string& source, const std::optional<std::string>& output,
                 const std::optional<std::string>& report, const ToolRunContext& context);

}  // namespace pevo::catalog
