#pragma once
// The problems of a source document as lines for a person:
// "SOURCE:LINE:COLUMN: PLACE: MESSAGE", the line and column found by
// reading the source file again.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/pevo-catalog/authoring/Diagnostics.h"

namespace pevo::catalog {

// A line for each of `problems`, "SOURCE:LINE:COLUMN: PLACE: MESSAGE" with
// `sourceName` as SOURCE. The line and column are those of the place in
// `file`, read again to find them; they are left out where `file` is null
// (a source read from standard input), no longer reads as a source
// document, or does not hold the place. Then, where `omitted` problems were
// found but not kept, "SOURCE: N more NOUN".
std::vector<std::string> PlacedProblemLines(const std::vector<Diagnostic>& problems, std::size_t omitted,
                                            std::string_view omittedNoun, const std::filesystem::path* file,
                                            const std::string& sourceName);

}  // namespace pevo::catalog
