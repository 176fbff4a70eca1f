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

// True when each word of the query begins some word of `entryWords`.
bool EveryWordBeginsOne(const std::vector<std::string_view>& queryWords,
                        const std::vector<std::string_view>& entryWords) {
  return std::all_of(queryWords.begin(), queryWords.end(), [&entryWords](std::string_view queryWord) {
    return std::any_of(entryWords.begin(), entryWords.end(),
                       [queryWord](std::string_view word) { return word.starts_with(queryWord); });
  });
}

// How `entry` matches the query, if it does.
std::optional<MatchRank> RankOf(const SearchEntry& entry, const std::vector<std::string_view>& entryWords,
                                const Query& query) {
  if (!EveryWordBeginsOne(query.words, entryWords)) return std::nullopt;
  if (entry.field == SearchField::kDescription) return MatchRank::kDescription;
  if (IsCodeField(entry.field) && entry.normalized == query.normalized) return MatchRank::kExactCode;
  if (std::string_view(entry.normalized).starts_with(query.normalized)) return MatchRank::kPrefix;
  return MatchRank::kWord;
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
  for (const SearchIndex::WordRef& word : rarest) entries.push_back(word.entry);
  std::sort(entries.begin(), entries.end());
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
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
    const std::vector<std::string_view> entryWords = SearchWords(entry.normalized);
    const auto rank = RankOf(entry, entryWords, query);
    if (!rank) continue;
    const Candidate candidate{{entry.item, entryNumber, *rank}, entryWords.size()};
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
