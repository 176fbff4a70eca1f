/*
 * Finds the item each problem lies in and prints the problem as one line. PlaceProblems builds an
 * index from place strings to items, fed by the parsed catalogue and by the records of a
 * record-level document, and looks each problem's place up in it. The results are written into the
 * problems themselves, where SortByPosition and ProblemLine read them, so placing has to come
 * first.
 */
#include "tools/pevo-catalog/lint/ProblemPlaces.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>

#include "schema/CatalogSchema.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/lint/RecordCodePaths.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"

namespace pevo::catalog {
namespace {

struct Item {
  std::string id;
  std::string codePath;
  std::string label;  // how a message names it, where it has no code path ("property \"width\"")
};

// The item each place is in, found by the longest place that begins the
// place of a problem.
class ItemIndex {
public:
  void Add(const std::string& place, const std::string& id, const std::string& codePath, std::string label = "") {
    // The first item added for a place stands: what the catalogue gave is kept when a record of
    // the same place is added later.
    m_items.emplace(place, Item{id, codePath, std::move(label)});
  }

  void AddCatalog(const authoring::CatalogDef& catalog) {
    for (const authoring::DisciplineDef& discipline : catalog.disciplines)
      Add(discipline.place, discipline.id.value_or(""), discipline.code);
    ForEachCategory(catalog, [this](const CategoryVisit& visit) {
      Add(visit.category.place, visit.category.id.value_or(""), visit.codePath);
    });
    for (const authoring::PropertyDef& property : catalog.properties) {
      // A property with neither key nor id gets no label, so OtherItem falls through to its JSON
      // pointer.
      Add(property.place, property.id.value_or(""), "",
          property.key || property.id ? "property \"" + property.ReferenceName() + "\"" : "");
    }
    for (const authoring::UnitDef& unit : catalog.units) Add(unit.place, "", "", "unit \"" + unit.text + "\"");
  }

  // The records of a record-level document by their ids, for those the
  // catalogue does not place: categories with their code paths, mapping
  // records with that of the category they map.
  void AddRecords(const nlohmann::json& document) {
    // A document that is no object, such as the null one passed when the source no longer reads,
    // yields end() here and adds nothing.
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
        // A record of the category store is looked up by its own id, one of another store by the
        // object it maps. A mapping record for C-AIR thus gets the path of C-AIR, say HVAC/AIR,
        // and a record that maps nothing gets an empty path.
        const std::string* pathOf = name == "category" ? id : MappedObject(records[i]);
        const auto path = pathOf ? paths.find(*pathOf) : paths.end();
        // The index counts skipped records too, so the place agrees with the position in the
        // array: the fourth record of a store is [3] even if the third has no id.
        Add("stores." + name + "[" + std::to_string(i) + "]", *id, path == paths.end() ? "" : path->second);
      }
    }
  }

  // The item `place` is in; empty where it is in none.
  Item Find(std::string place) const {
    // Each miss cuts the last step off: disciplines[0].categories[1].name becomes
    // disciplines[0].categories[1], then disciplines[0].categories, then disciplines[0]. Cutting
    // only at a dot or a bracket keeps a place in [10] from matching the item at [1].
    while (true) {
      if (const auto found = m_items.find(place); found != m_items.end()) return found->second;
      const std::size_t cut = place.find_last_of(".[");
      if (cut == std::string::npos || cut == 0) return {};
      place.resize(cut);
    }
  }

private:
  // The object id that a mapping record maps (its 1508), if it has one.
  static const std::string* MappedObject(const nlohmann::json& record) {
    const std::string* recordClass = TextMember(record, "class");
    // The contains test has to come before record["attrs"], because operator[] on a const json
    // requires the key to exist.
    if (!recordClass || *recordClass != schema::kMappingClass || !record.contains("attrs")) return nullptr;
    return TextMember(record["attrs"], AttributeKey(schema::kAttrMappedObject).c_str());
  }

  std::map<std::string, Item> m_items;
};

// The other item a problem names, by its code path, record id or pointer,
// with its line where known.
std::string OtherItem(const ItemIndex& items, const SourcePositions* positions, const std::string& place) {
  const Item item = items.Find(place);
  std::string name = !item.codePath.empty() ? item.codePath
                     : !item.label.empty()  ? item.label
                     : !item.id.empty()     ? "record \"" + item.id + "\""
                                            : JsonPointer(place);
  // An empty pointer would leave the message without a name for the other item.
  if (name.empty()) name = "the document";
  if (positions) {
    if (const auto position = positions->Find(place)) name += " (line " + std::to_string(position->line) + ")";
  }
  return name;
}

}  // namespace

void PlaceProblems(const nlohmann::json& document, const authoring::CatalogDef* catalog,
                   const SourcePositions* positions, std::vector<Diagnostic>& problems) {
  ItemIndex items;
  if (catalog) items.AddCatalog(*catalog);
  // An authoring document is indexed through its catalogue alone; where that is null too, Find
  // returns an empty item for each problem.
  if (!DeclaresAuthoringFormat(document)) items.AddRecords(document);
  for (Diagnostic& problem : problems) {
    const Item item = items.Find(problem.place);
    problem.record = item.id;
    problem.codePath = item.codePath;
    if (positions) problem.position = positions->Find(problem.place);
    // The last occurrence is taken, so the same words quoted earlier in the message are left
    // alone. What follows them is cut off and replaced by the other item's name.
    const std::size_t other = problem.message.rfind(kAlsoThatOf);
    if (!problem.otherPlace.empty() && other != std::string::npos) {
      problem.message.resize(other + std::string_view(kAlsoThatOf).size());
      problem.message += OtherItem(items, positions, problem.otherPlace);
      // With otherPlace cleared, placing the same problems again leaves the finished message as it
      // is.
      problem.otherPlace.clear();
    }
  }
}

void SortByPosition(std::vector<Diagnostic>& problems) {
  std::ranges::stable_sort(problems, [](const Diagnostic& a, const Diagnostic& b) {
    const auto key = [](const Diagnostic& d) {
      // Line is compared before column, so 9:40 comes before 12:1. A problem without a position
      // gets the largest pair, which puts it behind the others.
      return d.position ? std::pair(d.position->line, d.position->column) : std::pair(UINT32_MAX, UINT32_MAX);
    };
    return key(a) < key(b);
  });
}

std::string ProblemLine(const std::string& sourceName, const Diagnostic& problem) {
  std::string line = sourceName;
  if (problem.position)
    line += ":" + std::to_string(problem.position->line) + ":" + std::to_string(problem.position->column);
  line += problem.severity == Severity::kError ? ": error: " : ": warning: ";
  line += problem.message;
  if (!problem.codePath.empty()) line += " [" + problem.codePath + "]";
  const std::string pointer = JsonPointer(problem.place);
  // A record id and a pointer are joined by a comma, as in (record "C-AIR", /disciplines/0).
  // Either one alone stands without the comma, and with neither the brackets are left out.
  if (!problem.record.empty() || !pointer.empty()) {
    line += " (";
    if (!problem.record.empty()) line += "record \"" + problem.record + "\"" + (pointer.empty() ? "" : ", ");
    line += pointer + ")";
  }
  return line;
}

}  // namespace pevo::catalog
