// The ranked search over a search index.

#include <algorithm>
#include <set>
#include <tuple>

#include "tools/pevo-catalog/authoring/EditDistance.h"

#include "tools/pevo-catalog/search/SearchIndex.h"

namespace pevo::catalog::search {
namespace {

// The query as it is compared: its words, each as typed or in the form that
// the index holds (ReadAsIndexed), and those words joined by single spaces.
struct Query {
  std::string normalized;
  std::vector<std::string> words;
  // Every word holds a digit, and there are several ("23-30 10 11"): the
  // query is a code, matched against code fields by their beginning only.
  bool codeLike = false;
};

// A German umlaut written as two letters ("waermepumpe" for "Wärmepumpe"),
// which folding cannot undo: ae, oe and ue inside a word read as a, o and
// u. At a word's end they are left, as German words seldom end in an
// umlaut and English ones often end so ("flue", "value").
std::string WithoutSpelledUmlauts(std::string_view word) {
  std::string out;
  out.reserve(word.size());
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    out += c;
    if ((c == 'a' || c == 'o' || c == 'u') && i + 2 < word.size() && word[i + 1] == 'e') ++i;
  }
  return out;
}

// The word as the index holds it: as typed when some indexed word begins
// with it, else with its umlauts read from their two-letter spelling when
// that form begins one.
std::string ReadAsIndexed(const SearchIndexView& index, std::string_view word) {
  if (index.FindWords(word).size() > 0) return std::string(word);
  std::string plain = WithoutSpelledUmlauts(word);
  if (plain != word && index.FindWords(plain).size() > 0) return plain;
  return std::string(word);
}

bool HoldsDigit(std::string_view word) {
  return std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Query ReadQuery(const SearchIndexView& index, std::string_view text) {
  Query query;
  const std::string typed = NormalizeForSearch(text);
  for (const std::string_view word : SearchWords(typed)) {
    query.words.push_back(ReadAsIndexed(index, word));
    query.normalized += (query.normalized.empty() ? "" : " ") + query.words.back();
  }
  query.codeLike = query.words.size() > 1 && std::all_of(query.words.begin(), query.words.end(), HoldsDigit);
  return query;
}

// True when some word of `normalized` begins with `prefix`.
bool HasWordBeginningWith(std::string_view normalized, std::string_view prefix) {
  for (std::size_t start = 0;; ++start) {
    if (normalized.substr(start).starts_with(prefix)) return true;
    start = normalized.find(' ', start);
    if (start == std::string_view::npos) return false;
  }
}

// How `entry` matches the query, if it does.
std::optional<MatchRank> RankOf(const EntryView& entry, const Query& query) {
  const std::string_view text = entry.normalized;
  if (query.codeLike) {
    if (!IsCodeField(entry.field) || !text.starts_with(query.normalized)) return std::nullopt;
    return text == query.normalized ? MatchRank::kExactCode : MatchRank::kPrefix;
  }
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
std::vector<std::uint32_t> EntriesToCheck(const SearchIndexView& index, const Query& query) {
  WordPositions rarest;
  bool first = true;
  for (const std::string& word : query.words) {
    const WordPositions words = index.FindWords(word);
    if (first || words.size() < rarest.size()) rarest = words;
    first = false;
  }
  std::vector<std::uint32_t> entries;
  entries.reserve(rarest.size());
  const std::size_t entryCount = index.EntryCount();
  if (rarest.size() * 8 < entryCount) {
    for (std::size_t word = rarest.first; word < rarest.last; ++word) entries.push_back(index.EntryOfWord(word));
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
  } else {  // a short prefix that many entries hold: marking them is cheaper than sorting them
    std::vector<bool> marked(entryCount, false);
    for (std::size_t word = rarest.first; word < rarest.last; ++word) marked[index.EntryOfWord(word)] = true;
    for (std::size_t entry = 0; entry < entryCount; ++entry)
      if (marked[entry]) entries.push_back(static_cast<std::uint32_t>(entry));
  }
  return entries;
}

}  // namespace

SearchResult Search(const SearchIndexView& index, std::string_view text, const SearchOptions& options) {
  const Query query = ReadQuery(index, text);
  SearchResult result;
  if (query.words.empty()) return result;

  // Entries are checked in index order, so an item's entries come together.
  std::vector<Candidate> found;
  for (const std::uint32_t entryNumber : EntriesToCheck(index, query)) {
    const EntryView entry = index.Entry(entryNumber);
    if (options.kind && index.Item(entry.item).kind != *options.kind) continue;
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

namespace {

// The distinct words of the index within `slack` bytes of `length`: the
// only ones near enough for ClosestWord.
std::vector<std::string> IndexedWordsNear(const SearchIndexView& index, std::size_t length, std::size_t slack) {
  std::set<std::string_view> words;
  for (std::uint32_t entry = 0; entry < index.EntryCount(); ++entry) {
    for (const std::string_view word : SearchWords(index.Entry(entry).normalized)) {
      const std::size_t difference = word.size() > length ? word.size() - length : length - word.size();
      if (difference <= slack) words.insert(word);
    }
  }
  return {words.begin(), words.end()};
}

}  // namespace

std::optional<std::string> NearestQuery(const SearchIndexView& index, std::string_view text) {
  const std::string typed = NormalizeForSearch(text);
  std::string nearest;
  bool replaced = false;
  for (const std::string_view word : SearchWords(typed)) {
    std::optional<std::string> meant;
    if (index.FindWords(ReadAsIndexed(index, word)).size() == 0) {
      const std::size_t slack = std::max<std::size_t>(1, word.size() / 3);
      meant = ClosestWord(word, IndexedWordsNear(index, word.size(), slack));
    }
    replaced = replaced || meant.has_value();
    nearest += (nearest.empty() ? "" : " ") + meant.value_or(std::string(word));
  }
  if (!replaced) return std::nullopt;
  return nearest;
}

}  // namespace pevo::catalog::search
