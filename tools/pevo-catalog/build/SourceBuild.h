#pragma once
// Building a catalogue directory from a source document file, or from one
// on standard input, with the failures every front end reports: the engine
// of the build command and of the Python module's build().

#include <istream>
#include <string>
#include <vector>

#include "tools/pevo-catalog/recordsource/CatalogSource.h"

namespace pevo::catalog {

struct SourceBuildRequest {
  std::string source;     // the source document (or kStandardInputSource), UTF-8
  std::string directory;  // the catalogue directory, UTF-8
  BuildOptions options;
};

struct SourceBuildResult {
  BuiltCatalog built;
  std::string sourceName;  // the source as messages name it ("<stdin>" for standard input)
  // The build's warnings as lines for a person ("SOURCE:LINE:COLUMN:
  // warning: MESSAGE [CODE/PATH] (/json/pointer)", PlacedProblemLines).
  std::vector<std::string> warningLines;
};

// Reads the source (from `in` for kStandardInputSource) and builds the
// directory from it (BuildCatalog). `progress`, when set, is told how far
// the whole work has come, reading included. Throws Failure: Missing when
// no source is at the path; Refused when the source is refused (each error
// on a line of its own, placed in the file), cannot be read, or the
// publish failed; NotDurable when the catalogue was built but may not
// survive a crash of the system. Nothing is written when refused.
SourceBuildResult BuildFromSource(const SourceBuildRequest& request, std::istream& in,
                                  const BuildProgress& progress = {});

}  // namespace pevo::catalog
