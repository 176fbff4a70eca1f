// The ranked search over a search index.

#include <algorithm>
#include <tuple>

#include "tools/pevo-catalog/search/SearchIndex.h"

namespace pevo::catalog::search {
namespace {

// The query's normalized text and its words.
struct Query {
  std::string normalized;
  std::vector<std::string_view> words;
};

// True when some word of `normalized` begins with `prefix`.
bool HasWordBeginningWith(std::string_view normalized, std::string_view prefix) {
  for (std::size_t start = 0;; ++start) {
    if (normalized.substr(start).starts_with(prefix)) return true;
    start = normalized.find(' ', start);
    if (start == std::string_view::npos) return false;
  }
}

// How `entry` matches the query, if it does.
std::optional<MatchRank> RankOf(const SearchEntry& entry, const Query& query) {
  const std::string_view text = entry.normalized;
  if (!std::all_of(query.words.begin(), query.words.end(),
                   [text](std::string_view word) { return HasWordBeginningWith(text, word); }))
    return std::nullopt;
  if (entry.field == SearchField::kDescription) return MatchRank::kDescription;
  if (IsCodeField(entry.field) && text == query.normalized) return MatchRank::kExactCode;
  if (text.starts_with(query.normalized)) return MatchRank::kPrefix;
  return MatchRank::kWord;
}

std::size_t WordCount(std::string_view normalized) {
  return 1 + static_cast<std::size_t>(std::count(normalized.begin(), normalized.end(), ' '));
}

// An item's best entry so far, compared as the ranking orders hits.
struct Candidate {
  SearchHit hit;
  std::size_t wordCount;

  auto Key() const { return std::tuple(hit.rank, wordCount, hit.entry); }
};

// The entries holding a word that begins with each query word are found
// through the rarest query word, and checked whole.
std::vector<std::uint32_t> EntriesToCheck(const SearchIndex& index, const Query& query) {
  std::span<const SearchIndex::WordRef> rarest;
  bool first = true;
  for (const std::string_view word : query.words) {
    const auto words = index.WordsBeginningWith(word);
    if (first || words.size() < rarest.size()) rarest = words;
    first = false;
  }
  std::vector<std::uint32_t> entries;
  entries.reserve(rarest.size());
  const std::size_t entryCount = index.entries().size();
  if (rarest.size() * 8 < entryCount) {
    for (const SearchIndex::WordRef& word : rarest) entries.push_back(word.entry);
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
  } else {  // a short prefix that many entries hold: marking them is cheaper than sorting them
    std::vector<bool> marked(entryCount, false);
    for (const SearchIndex::WordRef& word : rarest) marked[word.entry] = true;
    for (std::size_t entry = 0; entry < entryCount; ++entry)
      if (marked[entry]) entries.push_back(static_cast<std::uint32_t>(entry));
  }
  return entries;
}

}  // namespace

SearchResult Search(const SearchIndex& index, std::string_view text, const SearchOptions& options) {
  Query query;
  query.normalized = NormalizeForSearch(text);
  query.words = SearchWords(query.normalized);
  SearchResult result;
  if (query.words.empty()) return result;

  // Entries are checked in index order, so an item's entries come together.
  std::vector<Candidate> found;
  for (const std::uint32_t entryNumber : EntriesToCheck(index, query)) {
    const SearchEntry& entry = index.entries()[entryNumber];
    const SearchItem& item = index.items()[entry.item];
    if (options.kind && item.kind != *options.kind) continue;
    const auto rank = RankOf(entry, query);
    if (!rank) continue;
    const Candidate candidate{{entry.item, entryNumber, *rank}, WordCount(entry.normalized)};
    if (!found.empty() && found.back().hit.item == entry.item) {
      if (candidate.Key() < found.back().Key()) found.back() = candidate;
    } else {
      found.push_back(candidate);
    }
  }

  result.total = found.size();
  const auto order = [](const Candidate& a, const Candidate& b) {
    return std::tuple(a.hit.rank, a.wordCount, a.hit.item) < std::tuple(b.hit.rank, b.wordCount, b.hit.item);
  };
  const std::size_t kept = options.limit == 0 ? found.size() : std::min(options.limit, found.size());
  std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(kept), found.end(), order);
  result.hits.reserve(kept);
  for (std::size_t i = 0; i < kept; ++i) result.hits.push_back(found[i].hit);
  return result;
}

}  // namespace pevo::catalog::search
