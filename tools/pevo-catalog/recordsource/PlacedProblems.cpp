/*
 * Formats diagnostics for printing by parsing the source a second time, just to learn where each
 * place stands; the document that read returns is dropped, and a failed read costs the line and
 * column but no message.
 */
#include "tools/pevo-catalog/recordsource/PlacedProblems.h"

#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"
#include "tools/pevo-catalog/recordsource/SourcePositions.h"

namespace pevo::catalog {

std::vector<std::string> PlacedProblemLines(const std::vector<Diagnostic>& problems, std::size_t omitted,
                                            std::string_view omittedNoun, const std::filesystem::path* file,
                                            const std::string& sourceName) {
  SourcePositions positions;
  if (file != nullptr && !problems.empty()) {
    try {
      ReadSourceDocument(*file, &positions);
    } catch (const SourceError&) {  // changed since: the places alone must do
      // A read that throws midway may already have recorded some positions, so they are cleared
      // rather than mixed into the lines.
      positions = SourcePositions();
    }
  }
  std::vector<std::string> lines;
  // One more for the closing line that counts the omitted problems.
  lines.reserve(problems.size() + 1);
  for (const Diagnostic& problem : problems) {
    std::string line = sourceName;
    if (const auto position = positions.Find(problem.place))
      line += ":" + std::to_string(position->line) + ":" + std::to_string(position->column);
    line += ": " + (problem.place.empty() ? "" : problem.place + ": ") + problem.message;
    lines.push_back(std::move(line));
  }
  if (omitted > 0) lines.push_back(sourceName + ": " + std::to_string(omitted) + " more " + std::string(omittedNoun));
  return lines;
}

}  // namespace pevo::catalog
