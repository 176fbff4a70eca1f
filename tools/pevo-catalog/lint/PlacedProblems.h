#pragma once
// The problems of a built or refused source document as lines for a
// person, in the one form lint prints too (ProblemLine), the line and
// column found by reading the source file again.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/authoring/Diagnostics.h"

namespace pevo::catalog {

// A line for each of `problems` (ProblemLine, `sourceName` as FILE) in the
// order of the file (SortByPosition), each
// placed in its item (PlaceProblems). The line and column are those of the
// place in `file`, read again to find them; where `file` is null (a source
// read from standard input) the items are found in `document` instead,
// without lines. Where the file no longer reads as a source document the
// places alone must do. Then, where `omitted` problems were found but not
// kept, "SOURCE: N more NOUN".
std::vector<std::string> PlacedProblemLines(std::vector<Diagnostic> problems, std::size_t omitted,
                                            std::string_view omittedNoun, const std::filesystem::path* file,
                                            const std::string& sourceName, const nlohmann::json* document = nullptr);

}  // namespace pevo::catalog
