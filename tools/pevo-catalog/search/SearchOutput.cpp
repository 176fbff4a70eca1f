/*
 * Turns the hits of a search into a text table or a JSON object. Both forms walk `result.hits` in
 * order and look up each hit's item and entry in the index, so a result has to be shown with the
 * index whose item and entry numbers it carries. Nothing here sorts or filters.
 */
#include "tools/pevo-catalog/search/SearchOutput.h"

#include <vector>

#include "tools/pevo-catalog/TextTable.h"
#include "tools/pevo-catalog/common/Counted.h"

namespace pevo::catalog::search {
namespace {

std::string HitCount(std::size_t count) { return Counted(count, "hit", "hits"); }

}  // namespace

void PrintSearchResult(std::ostream& out, const SearchIndexView& index, const SearchResult& result,
                       const std::string& query) {
  if (result.hits.empty()) {
    out << "no hit for \"" << query << "\"\n";
    return;
  }
  // Ids are for programs: --json gives them.
  TextTable table({"kind", "path", "field", "text"});
  for (const SearchHit& hit : result.hits) {
    const ItemView item = index.Item(hit.item);
    const EntryView entry = index.Entry(hit.entry);
    table.AddRow({std::string(KindName(item.kind)), std::string(item.codePath), std::string(FieldName(entry.field)),
                  std::string(entry.display)});
  }
  table.Print(out, "");
  // `total` may exceed the hits held: 20 hits of 57 print "20 of 57 hits shown", while 57 of 57
  // print just "57 hits".
  if (result.hits.size() == result.total) {
    out << HitCount(result.total) << "\n";
  } else {
    out << result.hits.size() << " of " << HitCount(result.total) << " shown (--limit 0 shows all)\n";
  }
}

nlohmann::ordered_json SearchResultJson(const SearchIndexView& index, const SearchResult& result,
                                        const std::string& query) {
  // Made an array explicitly, because a default json value is null and a search without hits would
  // then give null instead of [].
  nlohmann::ordered_json hits = nlohmann::ordered_json::array();
  for (const SearchHit& hit : result.hits) {
    const ItemView item = index.Item(hit.item);
    const EntryView entry = index.Entry(hit.entry);
    nlohmann::ordered_json shown = {
        {"kind", KindName(item.kind)},     {"path", item.codePath}, {"id", item.id},
        {"field", FieldName(entry.field)}, {"text", entry.display}, {"match", RankName(hit.rank)}};
    if (item.kind == SearchKind::kValue) shown["number"] = item.valueNumber;
    hits.push_back(std::move(shown));
  }
  return {{"query", query}, {"total", result.total}, {"hits", std::move(hits)}};
}

}  // namespace pevo::catalog::search
