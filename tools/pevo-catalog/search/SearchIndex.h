#pragma once
// Text search over a catalogue: the index of every searchable text of its
// categories, properties and values, and the ranked search over it. The
// `search` command and the static site's in-page search use the same index,
// normalization and ranking; docs/cli.md describes the ranking step by step
// for code that reimplements it over an exported index.
//
// The ranking, in short. The query and every text are normalized
// (NormalizeForSearch) into words. An entry (one text of one item) matches
// when each word of the query is the beginning of some word of the entry.
// A matching entry has a rank, best first:
//   kExactCode    a code field (code, standard code, mapped name) whose
//                 normalized text equals the normalized query;
//   kPrefix       a code or name field whose normalized text begins with
//                 the normalized query;
//   kWord         any other matching code or name field;
//   kDescription  a matching description.
// An item takes its best entry: the lowest (rank, number of words of the
// entry's normalized text, entry's position in the index). Items are
// ordered by (rank, number of words, item's position in the index).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/search/SearchNormalization.h"

namespace pevo::catalog::search {

// What a search finds.
enum class SearchKind : std::uint8_t { kCategory, kProperty, kValue };

// Which text of an item an entry holds.
enum class SearchField : std::uint8_t {
  kCode,          // a category's code, a property's key
  kName,          // a category's or property's name
  kText,          // a value's text
  kStandardCode,  // of a category, property or value
  kMappedName,    // of a category or property
  kDescription,   // of a category or property
};

// How well an entry matched, best first (see the top of this file).
enum class MatchRank : std::uint8_t { kExactCode, kPrefix, kWord, kDescription };

// The names by which kinds, fields and ranks are printed and exported:
// "category", "property", "value"; "code", "name", "text", "standardCode",
// "mappedName", "description"; "exactCode", "prefix", "word",
// "description".
std::string_view KindName(SearchKind kind);
std::string_view FieldName(SearchField field);
std::string_view RankName(MatchRank rank);

// Parses a name that KindName returns; nullopt for any other text.
std::optional<SearchKind> KindFromName(std::string_view name);

// True for the fields that hold codes: code, standard code, mapped name.
bool IsCodeField(SearchField field);

// One category, property or value of the catalogue.
struct SearchItem {
  SearchKind kind = SearchKind::kCategory;
  // The object id of the category or property; a value's is its property's.
  std::string id;
  // Where a person finds the item: a category's code path ("HVAC/AIR/FAN",
  // CatalogWalk.h), a property's reference name (its key, else its id), a
  // value's property reference name and number ("material#2").
  std::string codePath;
  std::int16_t valueNumber = 0;  // a value's number; 0 for the others
};

// One searchable text of one item.
struct SearchEntry {
  std::uint32_t item = 0;  // position in SearchIndex::items()
  SearchField field = SearchField::kName;
  std::string normalized;  // NormalizeForSearch(display), never empty
  std::string display;     // the text as the catalogue holds it
};

// The index: items in the catalogue's order (categories depth first, then
// properties, then each property's values), each item's entries together
// and in the order of SearchField, and every word of every entry in a
// table sorted by the word's bytes, so that the entries holding a word that
// begins with a given prefix are found by binary search.
class SearchIndex {
public:
  // One word of one entry: normalized text [offset, offset + length).
  struct WordRef {
    std::uint32_t entry;
    std::uint32_t offset;
    std::uint32_t length;
  };

  SearchIndex() = default;

  // Takes items and their entries as described above (every entry's item
  // a position in `items`, normalized texts never empty) and sorts their
  // words. Throws std::length_error beyond 2^32 - 1 entries or bytes of one
  // text.
  SearchIndex(std::vector<SearchItem> items, std::vector<SearchEntry> entries);

  const std::vector<SearchItem>& items() const { return m_items; }
  const std::vector<SearchEntry>& entries() const { return m_entries; }

  // The words (of all entries) that begin with `prefix`, a normalized
  // word; all words when `prefix` is empty.
  std::span<const WordRef> WordsBeginningWith(std::string_view prefix) const;

  // The text of `word`.
  std::string_view Text(const WordRef& word) const;

private:
  std::vector<SearchItem> m_items;
  std::vector<SearchEntry> m_entries;
  std::vector<WordRef> m_words;  // sorted by Text()
};

// The index of `catalog`: every category's code, name, standard code,
// mapped name and description, every property's key, name, standard code,
// mapped name and description, and every value's text and standard code,
// where given and holding a word.
SearchIndex BuildSearchIndex(const authoring::CatalogDef& catalog);

// How many hits a search returns unless told otherwise.
inline constexpr std::size_t kDefaultSearchLimit = 20;

struct SearchOptions {
  std::optional<SearchKind> kind;           // only items of this kind
  std::size_t limit = kDefaultSearchLimit;  // at most this many hits; 0: all
};

// One item found, with the entry that placed it.
struct SearchHit {
  std::uint32_t item;   // position in SearchIndex::items()
  std::uint32_t entry;  // position in SearchIndex::entries()
  MatchRank rank;
};

struct SearchResult {
  std::vector<SearchHit> hits;  // best first, at most options.limit
  std::size_t total = 0;        // how many items matched in all
};

// The items of `index` that match `query` (UTF-8), ranked as described at
// the top of this file. A query without words matches nothing.
SearchResult Search(const SearchIndex& index, std::string_view query, const SearchOptions& options);

}  // namespace pevo::catalog::search
