#pragma once
// How the search command prints what it found: a table for people, or one
// JSON object.

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/search/SearchIndex.h"

namespace pevo::catalog::search {

// Prints the hits of `result` as a table (kind, path, field, text, id), or
// one line saying that `query` found nothing, then a line telling how many
// hits there were and how many are shown.
void PrintSearchResult(std::ostream& out, const SearchIndex& index, const SearchResult& result,
                       const std::string& query);

// {"query": QUERY, "total": N, "hits": [{"kind", "path", "id", "field",
// "text", "match"}, ...]}, a value's hit also with its "number".
nlohmann::ordered_json SearchResultJson(const SearchIndex& index, const SearchResult& result, const std::string& query);

}  // namespace pevo::catalog::search
