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
#include "tools/pevo-catalog/lint/RecordCodePaths.h"
#include "tools/pevo-catalog/model/CatalogInput.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"
#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"

namespace pevo::catalog {
namespace {

// The catalogue that a record-level document's records form, with the
// warnings of what a build of them accepts but an authoring document may
// not hold, or the queries leave out.
authoring::CatalogDef RecordModel(const qbase::StoreContent& records, Diagnostics& sink) {
  authoring::CatalogDef catalog = authoring::ReadCatalogRecords(records, &sink);
  for (const authoring::UnfitRecord& unfit : catalog.unfit) sink.Warning(unfit.place, unfit.reason);
  Diagnostics contradictions;
  authoring::CheckCatalog(catalog, contradictions);
  sink.AddAll(contradictions, Severity::kWarning);
  return catalog;
}

// The item each place is in: its id and code path, found by the longest
// place that begins the place of a problem.
class ItemIndex {
public:
  void Add(const std::string& place, const std::string& id, const std::string& codePath) {
    m_items.emplace(place, Item{id, codePath});
  }

  void AddCatalog(const authoring::CatalogDef& catalog) {
    for (const authoring::DisciplineDef& discipline : catalog.disciplines)
      Add(discipline.place, discipline.id.value_or(""), discipline.code);
    ForEachCategory(catalog, [this](const CategoryVisit& visit) {
      Add(visit.category.place, visit.category.id.value_or(""), visit.codePath);
    });
    for (const authoring::PropertyDef& property : catalog.properties) Add(property.place, property.id.value_or(""), "");
    for (const authoring::UnitDef& unit : catalog.units) Add(unit.place, "", "");
  }

  // The records of a record-level document by their ids, for those the
  // catalogue does not place: categories with their code paths, mapping
  // records with that of the category they map.
  void AddRecords(const nlohmann::json& document) {
    const auto stores = document.is_object() ? document.find("stores") : document.end();
    if (stores == document.end() || !stores->is_object()) return;
    const auto categoryStore = stores->find("category");
    const std::map<std::string, std::string> paths =
        categoryStore == stores->end() ? std::map<std::string, std::string>() : CategoryCodePaths(*categoryStore);
    for (const auto& [name, records] : stores->items()) {
      if (!records.is_array()) continue;
      for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string* id = TextMember(records[i], "id");
        if (id == nullptr) continue;
        const std::string* pathOf = name == "category" ? id : MappedObject(records[i]);
        const auto path = pathOf ? paths.find(*pathOf) : paths.end();
        Add("stores." + name + "[" + std::to_string(i) + "]", *id, path == paths.end() ? "" : path->second);
      }
    }
  }

  void Place(Diagnostic& diagnostic) const {
    std::string place = diagnostic.place;
    while (true) {
      if (const auto found = m_items.find(place); found != m_items.end()) {
        diagnostic.record = found->second.id;
        diagnostic.codePath = found->second.codePath;
        return;
      }
      const std::size_t cut = place.find_last_of(".[");
      if (cut == std::string::npos || cut == 0) return;
      place.resize(cut);
    }
  }

private:
  // The object id that a mapping record maps (its 1508), if it has one.
  static const std::string* MappedObject(const nlohmann::json& record) {
    const std::string* recordClass = TextMember(record, "class");
    if (!recordClass || *recordClass != schema::kMappingClass || !record.contains("attrs")) return nullptr;
    return TextMember(record["attrs"], AttributeKey(schema::kAttrMappedObject).c_str());
  }

  struct Item {
    std::string id;
    std::string codePath;
  };
  std::map<std::string, Item> m_items;
};

LintResult LintSourceText(const std::string& name, const std::function<nlohmann::json(SourcePositions*)>& read,
                          const IdBaseline* against) {
  LintResult result{name, {}};
  SourcePositions positions;
  try {
    result.diagnostics = LintDocument(read(&positions), &positions, against, name == "<stdin>" ? "SOURCE" : name);
  } catch (const SourceError& unreadable) {  // not JSON, or not to be read at all
    std::string message = unreadable.what();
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
  std::optional<authoring::CatalogDef> catalog;
  if (authoring) {
    catalog = std::move(authoringModel);  // empty where its items could not all be read
  } else if (!sink.HasErrors()) {
    catalog = RecordModel(records, sink);
  }
  ItemIndex items;
  if (catalog) {
    WarnOfCatalogSmells(*catalog, sink);
    if (against) WarnOfLostIds(*against, *catalog, sourceName, sink);
    items.AddCatalog(*catalog);
  }
  if (!authoring) items.AddRecords(document);
  for (Diagnostic& diagnostic : sink.all()) {
    items.Place(diagnostic);
    if (positions) diagnostic.position = positions->Find(diagnostic.place);
  }
  // In the order of the file, where it has one.
  std::ranges::stable_sort(sink.all(), [](const Diagnostic& a, const Diagnostic& b) {
    const auto key = [](const Diagnostic& d) {
      return d.position ? std::pair(d.position->line, d.position->column) : std::pair(UINT32_MAX, UINT32_MAX);
    };
    return key(a) < key(b);
  });
  return sink;
}

LintResult LintCatalog(const std::string& argument, std::istream& in, const IdBaseline* against) {
  const CatalogInput input = ResolveCatalogInput(argument);
  if (std::holds_alternative<StandardInputDocument>(input)) {
    return LintSourceText(
        "<stdin>", [&in](SourcePositions* positions) { return ReadSourceDocument(in, "<stdin>", positions); }, against);
  }
  if (const auto* file = std::get_if<SourceDocumentPath>(&input)) {
    return LintSourceText(
        argument, [file](SourcePositions* positions) { return ReadSourceDocument(file->path, positions); }, against);
  }
  return LintResult{argument,
                    LintDocument(DumpCatalogDirectory(std::get<CatalogLocation>(input)), nullptr, against, "SOURCE")};
}

}  // namespace pevo::catalog
