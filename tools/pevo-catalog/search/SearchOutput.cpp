/*
 * Renders a search result as a text table or as a JSON object. Both functions walk the hits in the
 * order the result holds them and look up item and entry by position, so the index passed in has
 * to be the one the result was computed from.
 */
#include "tools/pevo-catalog/search/SearchOutput.h"

#include <vector>

#include "tools/pevo-catalog/TextTable.h"

namespace pevo::catalog::search {
namespace {

std::string HitCount(std::size_t count) { return std::to_string(count) + (count == 1 ? " hit" : " hits"); }

}  // namespace

void PrintSearchResult(std::ostream& out, const SearchIndex& index, const SearchResult& result,
                       const std::string& query) {
  if (result.hits.empty()) {
    out << "no hit for \"" << query << "\"\n";
    return;
  }
  TextTable table({"kind", "path", "field", "text", "id"});
  for (const SearchHit& hit : result.hits) {
    const SearchItem& item = index.items()[hit.item];
    const SearchEntry& entry = index.entries()[hit.entry];
    table.AddRow(
        {std::string(KindName(item.kind)), item.codePath, std::string(FieldName(entry.field)), entry.display, item.id});
  }
  table.Print(out, "");
  // The total can exceed the hits held: 20 held of 57 found prints "20 of 57 hits shown" and the
  // hint about the limit.
  if (result.hits.size() == result.total) {
    out << HitCount(result.total) << "\n";
  } else {
    out << result.hits.size() << " of " << HitCount(result.total) << " shown (--limit 0 shows all)\n";
  }
}

nlohmann::ordered_json SearchResultJson(const SearchIndex& index, const SearchResult& result,
                                        const std::string& query) {
  nlohmann::ordered_json hits = nlohmann::ordered_json::array();
  for (const SearchHit& hit : result.hits) {
    const SearchItem& item = index.items()[hit.item];
    const SearchEntry& entry = index.entries()[hit.entry];
    nlohmann::ordered_json shown = {
        {"kind", KindName(item.kind)},     {"path", item.codePath}, {"id", item.id},
        {"field", FieldName(entry.field)}, {"text", entry.display}, {"match", RankName(hit.rank)}};
    // Hits of other kinds have no "number" key at all, so a reader of the JSON must test for it.
    if (item.kind == SearchKind::kValue) shown["number"] = item.valueNumber;
    hits.push_back(std::move(shown));
  }
  return {{"query", query}, {"total", result.total}, {"hits", std::move(hits)}};
}

}  // namespace pevo::catalog::search
