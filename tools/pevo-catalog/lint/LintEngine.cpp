/*
 * Turns an argument into a sorted list of problems. The argument is resolved to standard input, a
 * file or a directory, each is read into one JSON document, and all three go through LintDocument.
 * There the source check comes first and yields records or an authoring model; the warnings that
 * need a catalogue run only if one could be formed. Reading failures of a source text become
 * problems in the result instead of leaving as exceptions.
 */
#include "tools/pevo-catalog/lint/LintEngine.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "schema/CatalogSchema.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/authoring/CatalogChecks.h"
#include "tools/pevo-catalog/authoring/RecordParser.h"
#include "tools/pevo-catalog/lint/CatalogWarnings.h"
#include "tools/pevo-catalog/lint/ProblemPlaces.h"
#include "tools/pevo-catalog/model/CatalogInput.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"
#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"
#include "tools/pevo-catalog/recordsource/UnreadableSource.h"

namespace pevo::catalog {
namespace {

// The catalogue that a record-level document's records form, with the
// warnings of what a build of them accepts but an authoring document may
// not hold, or the queries leave out.
authoring::CatalogDef RecordModel(const qbase::StoreContent& records, Diagnostics& sink) {
  authoring::CatalogDef catalog = authoring::ReadCatalogRecords(records, &sink);
  for (const authoring::UnfitRecord& unfit : catalog.unfit) sink.Warning(unfit.place, unfit.reason);
  // Gathered apart from the sink so that the check's findings can be added as warnings; written
  // straight to it, its errors would count as errors of the document.
  Diagnostics contradictions;
  authoring::CheckCatalog(catalog, contradictions);
  sink.AddAll(contradictions, Severity::kWarning);
  return catalog;
}

LintResult LintSourceText(const std::string& name, const std::function<nlohmann::json(SourcePositions*)>& read,
                          const IdBaseline* against) {
  LintResult result{name, {}};
  SourcePositions positions;
  try {
    // The positions are filled while the document is read, which is complete before LintDocument's
    // body looks at them.
    result.diagnostics = LintDocument(read(&positions), &positions, against, name == "<stdin>" ? "SOURCE" : name);
  } catch (const UnreadableSource& unreadable) {  // not JSON
    result.diagnostics.Add(unreadable.problem());
  } catch (const SourceError& unreadable) {  // not to be read at all
    std::string message = unreadable.what();
    // The result carries the name separately, so "a.json: cannot be read" is kept as "cannot be
    // read" and the name is not printed twice.
    if (message.starts_with(name + ": ")) message.erase(0, name.size() + 2);
    result.diagnostics.Error("", message);
  }
  return result;
}

}  // namespace

Diagnostics LintDocument(const nlohmann::json& document, const SourcePositions* positions, const IdBaseline* against,
                         const std::string& sourceName) {
  Diagnostics sink;
  const bool authoring = DeclaresAuthoringFormat(document);
  authoring::CatalogDef authoringModel;
  const qbase::StoreContent records = CheckSource(document, sink, &authoringModel);
  WarnOfControlCharacters(document, sink);
  // Stays unset for a record-level document with errors, which then gets no catalogue or id
  // warnings.
  std::optional<authoring::CatalogDef> catalog;
  if (authoring) {
    catalog = std::move(authoringModel);  // empty where its items could not all be read
  } else if (!sink.HasErrors()) {
    catalog = RecordModel(records, sink);
  }
  if (catalog) {
    WarnOfCatalogSmells(*catalog, sink);
    if (against) WarnOfLostIds(*against, *catalog, sourceName, sink);
  }
  // Placing and sorting work on the whole list, so they must follow the last check that adds to
  // the sink. Without a catalogue the problems are placed from the document alone.
  PlaceProblems(document, catalog ? &*catalog : nullptr, positions, sink.all());
  SortByPosition(sink.all());
  return sink;
}

LintResult LintCatalog(const std::string& argument, std::istream& in, const IdBaseline* against) {
  const CatalogInput input = ResolveCatalogInput(argument);
  if (std::holds_alternative<StandardInputDocument>(input)) {
    return LintSourceText(
        "<stdin>", [&in](SourcePositions* positions) { return ReadSourceDocument(in, "<stdin>", positions); }, against);
  }
  if (const auto* file = std::get_if<SourceDocumentPath>(&input)) {
    // The lambda's pointer into `input` stays valid because LintSourceText calls it before
    // returning.
    return LintSourceText(
        argument, [file](SourcePositions* positions) { return ReadSourceDocument(file->path, positions); }, against);
  }
  // A directory has no source text, hence no positions, and the advice on ids names "SOURCE" in
  // place of the directory.
  return LintResult{argument,
                    LintDocument(DumpCatalogDirectory(std::get<CatalogLocation>(input)), nullptr, against, "SOURCE")};
}

}  // namespace pevo::catalog
