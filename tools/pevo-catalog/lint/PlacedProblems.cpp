/*
 * Turns a list of problems into printable lines. The source is read again for its positions, an
 * authoring document is parsed again for its items, and the problems are then placed, sorted and
 * formatted in that order, since sorting needs the positions and formatting the ids and code paths
 * that placing fills in. With no problems the reading is skipped, and only the line for the
 * omitted ones can remain.
 */
#include "tools/pevo-catalog/lint/PlacedProblems.h"

#include <optional>

#include "tools/pevo-catalog/authoring/AuthoringParser.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/authoring/DerivedIds.h"
#include "tools/pevo-catalog/lint/ProblemPlaces.h"
#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"
#include "tools/pevo-catalog/recordsource/SourcePositions.h"

namespace pevo::catalog {

std::vector<std::string> PlacedProblemLines(std::vector<Diagnostic> problems, std::size_t omitted,
                                            std::string_view omittedNoun, const std::filesystem::path* file,
                                            const std::string& sourceName, const nlohmann::json* document) {
  if (!problems.empty()) {
    SourcePositions positions;
    nlohmann::json reread;
    if (file != nullptr) {
      try {
        reread = ReadSourceDocument(*file, &positions);
        // The reread document replaces the caller's, so that items and positions come from the
        // same text.
        document = &reread;
      } catch (const SourceError&) {  // changed since: the places alone must do
        // A read that failed part way may have left some positions behind, so they are dropped.
        positions = SourcePositions();
        document = nullptr;
      }
    }
    // An authoring document's items, for their code paths and ids, where
    // they could all be read (as lint has them).
    std::optional<authoring::CatalogDef> catalog;
    if (document != nullptr && DeclaresAuthoringFormat(*document)) {
      Diagnostics again;
      authoring::ParsedAuthoring parsed = authoring::ParseAuthoring(*document, again);
      // A document that did not parse whole leaves `catalog` empty, and its problems then get an
      // empty id and code path.
      if (parsed.whole) {
        authoring::AssignDerivedIds(parsed.catalog);
        catalog = std::move(parsed.catalog);
      }
    }
    PlaceProblems(document ? *document : nlohmann::json(), catalog ? &*catalog : nullptr,
                  file != nullptr ? &positions : nullptr, problems);
    SortByPosition(problems);
  }
  std::vector<std::string> lines;
  lines.reserve(problems.size() + 1);
  for (const Diagnostic& problem : problems) lines.push_back(ProblemLine(sourceName, problem));
  if (omitted > 0) lines.push_back(sourceName + ": " + std::to_string(omitted) + " more " + std::string(omittedNoun));
  return lines;
}

}  // namespace pevo::catalog
