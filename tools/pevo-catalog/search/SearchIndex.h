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

// An item or an entry as the search reads it: views into the index that
// gave it, valid while that index lives.
struct ItemView {
  SearchKind kind = SearchKind::kCategory;
  std::string_view id;
  std::string_view codePath;
  std::int16_t valueNumber = 0;
};
struct EntryView {
  std::uint32_t item = 0;
  SearchField field = SearchField::kName;
  std::string_view normalized;
  std::string_view display;
};

// Positions [first, last) in an index's sorted word table.
struct WordPositions {
  std::size_t first = 0;
  std::size_t last = 0;
  std::size_t size() const { return last - first; }
};

// What the ranked search and the printing of its hits read of an index,
// whether it was built in memory (SearchIndex below) or read back from a
// cache file (SearchIndexFile.h). The content and its order are those
// that SearchIndex describes.
class SearchIndexView {
public:
  virtual ~SearchIndexView() = default;

  virtual std::size_t ItemCount() const = 0;
  virtual std::size_t EntryCount() const = 0;
  // The item at a position below ItemCount(), the entry at one below
  // EntryCount().
  virtual ItemView Item(std::uint32_t item) const = 0;
  virtual EntryView Entry(std::uint32_t entry) const = 0;

  // The positions of the words (of all entries) that begin with `prefix`,
  // a normalized word; all words when `prefix` is empty.
  virtual WordPositions FindWords(std::string_view prefix) const = 0;
  // The entry that holds the word at a position of the word table.
  virtual std::uint32_t EntryOfWord(std::size_t position) const = 0;
};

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
class SearchIndex final : public SearchIndexView {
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

  std::size_t ItemCount() const override { return m_items.size(); }
  std::size_t EntryCount() const override { return m_entries.size(); }
  ItemView Item(std::uint32_t item) const override;
  EntryView Entry(std::uint32_t entry) const override;
  WordPositions FindWords(std::string_view prefix) const override;
  std::uint32_t EntryOfWord(std::size_t position) const override { return m_words[position].entry; }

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
  std::uint32_t item;   // position of the item in the index
  std::uint32_t entry;  // position of the entry in the index
  MatchRank rank;
};

struct SearchResult {
  std::vector<SearchHit> hits;  // best first, at most options.limit
  std::size_t total = 0;        // how many items matched in all
};

// The items of `index` that match `query` (UTF-8), ranked as described at
// the top of this file. A query without words matches nothing.
SearchResult Search(const SearchIndexView& index, std::string_view query, const SearchOptions& options);

// For a query that matched nothing: the query with each word that begins
// no indexed word replaced by the nearest indexed word (ClosestWord, in
// normalized form), when one is near enough; nothing when no word was
// replaced.
std::optional<std::string> NearestQuery(const SearchIndexView& index, std::string_view query);

}  // namespace pevo::catalog::search
