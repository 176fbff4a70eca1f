#pragma once
// The maintainer's engines as the module calls them: the same work, rules
// and messages as the tool's commands, each answer as the tool's JSON text
// (which the Python side reads into its objects). Nothing here touches the
// interpreter; each throws Failure (common/Failure.h) as the commands do.
// Paths are a path's bytes.

#include <cstddef>
#include <optional>
#include <string>

#include "tools/pevo-catalog/CatalogLocation.h"
#include "tools/pevo-catalog/build/SourceBuild.h"

namespace pevo::python {

// lint SOURCE --json: every problem of a source document or catalogue
// directory.
std::string LintJson(const std::string& source);

// diff OLD NEW --json: what changed between two catalogues (directories or
// source documents, in any mix).
std::string DiffJson(const std::string& old, const std::string& now);

// search TEXT [--kind KIND] [--limit N] --json, over the catalogue at
// `location` or, with `input`, over what it names (a directory or a source
// document), through the tool's index cache. A kind other than "category",
// "property" or "value" is a Usage failure.
std::string SearchJson(const std::string& text, const std::optional<std::string>& kind, std::size_t limit,
                       const std::optional<std::string>& input, const catalog::CatalogLocation& location);

// build SOURCE -o DIR [--force] [--allow-empty].
catalog::SourceBuildResult Build(const std::string& source, const std::string& directory, bool force,
                                 bool allowEmpty);

}  // namespace pevo::python
