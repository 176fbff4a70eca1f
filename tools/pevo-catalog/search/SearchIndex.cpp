// The search index's word table and the names of its kinds, fields and ranks.

#include "tools/pevo-catalog/search/SearchIndex.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace pevo::catalog::search {
namespace {

constexpr std::size_t kMaxCount = std::numeric_limits<std::uint32_t>::max();

// Narrows a count to the 32 bits a WordRef holds, throwing instead of wrapping: 4294967295 passes,
// 4294967296 throws.
std::uint32_t Count32(std::size_t count) {
  if (count > kMaxCount) throw std::length_error("the search index holds more than 2^32 - 1 entries or bytes");
  return static_cast<std::uint32_t>(count);
}

// The first eight bytes of `word`, padded with zero bytes (which no word
// holds), as a number that orders as the bytes do.
std::uint64_t Head(std::string_view word) {
  // The first byte ends up highest: "ab" gives 0x6162000000000000, which is below the head of
  // "abc", as a shorter word sorts before its extensions. The unsigned cast keeps UTF-8 bytes from
  // 0x80 up above ASCII, in agreement with string_view's comparison.
  std::uint64_t head = 0;
  for (std::size_t i = 0; i < 8; ++i) head = (head << 8) | (i < word.size() ? static_cast<unsigned char>(word[i]) : 0u);
  return head;
}

}  // namespace

std::string_view KindName(SearchKind kind) {
  switch (kind) {
    case SearchKind::kCategory: return "category";
    case SearchKind::kProperty: return "property";
    case SearchKind::kValue: return "value";
  }
  // Reached only by a value outside the enumerators; with no default case above, compilers can
  // warn when a new one is not handled.
  return "";
}

std::string_view FieldName(SearchField field) {
  switch (field) {
    case SearchField::kCode: return "code";
    case SearchField::kName: return "name";
    case SearchField::kText: return "text";
    case SearchField::kStandardCode: return "standardCode";
    case SearchField::kMappedName: return "mappedName";
    case SearchField::kDescription: return "description";
  }
  return "";
}

std::string_view RankName(MatchRank rank) {
  switch (rank) {
    case MatchRank::kExactCode: return "exactCode";
    case MatchRank::kPrefix: return "prefix";
    case MatchRank::kWord: return "word";
    case MatchRank::kDescription: return "description";
  }
  return "";
}

std::optional<SearchKind> KindFromName(std::string_view name) {
  // Comparing with KindName keeps parsing and printing in agreement, but a new kind must be added
  // to this list too.
  for (const SearchKind kind : {SearchKind::kCategory, SearchKind::kProperty, SearchKind::kValue})
    if (KindName(kind) == name) return kind;
  return std::nullopt;
}

// Search gives kExactCode only to these fields; a name equal to the query ranks as kPrefix.
bool IsCodeField(SearchField field) {
  return field == SearchField::kCode || field == SearchField::kStandardCode || field == SearchField::kMappedName;
}

SearchIndex::SearchIndex(std::vector<SearchItem> items, std::vector<SearchEntry> entries)
    : m_items(std::move(items)), m_entries(std::move(entries)) {
  // The words are sorted with their first eight bytes beside them, so that
  // most comparisons need not reach the texts.
  struct KeyedWord {
    std::uint64_t head;
    WordRef word;
  };
  std::vector<KeyedWord> keyed;
  const std::uint32_t entryCount = Count32(m_entries.size());
  for (std::uint32_t entry = 0; entry < entryCount; ++entry) {
    const std::string& text = m_entries[entry].normalized;
    // Called for its check alone: once the text's size fits 32 bits, so does each offset and
    // length within it.
    Count32(text.size());
    for (const std::string_view word : SearchWords(text)) {
      // The words are views into `text`, so the pointer difference is the word's offset. A
      // reference to the stored entry, not a copy, is what Text() later reads.
      const auto offset = static_cast<std::uint32_t>(word.data() - text.data());
      keyed.push_back({Head(word), {entry, offset, static_cast<std::uint32_t>(word.size())}});
    }
  }
  std::sort(keyed.begin(), keyed.end(), [this](const KeyedWord& a, const KeyedWord& b) {
    if (a.head != b.head) return a.head < b.head;
    // Equal heads of words of at most eight bytes are equal words.
    const int order = a.word.length <= 8 && b.word.length <= 8 ? 0 : Text(a.word).compare(Text(b.word));
    // Equal words are ordered by entry, so their order across entries does not depend on
    // std::sort, which is not stable.
    return order != 0 ? order < 0 : a.word.entry < b.word.entry;
  });
  m_words.reserve(keyed.size());
  for (const KeyedWord& word : keyed) m_words.push_back(word.word);
}

// Two binary searches work because the words beginning with a prefix stand together in byte order.
// Among "air", "duct", "ducts", "fan", the prefix "duct" gives first = 1 and last = 3, hence two
// words. When none begins with it, both ends meet and the span is empty.
std::span<const SearchIndex::WordRef> SearchIndex::WordsBeginningWith(std::string_view prefix) const {
  const auto first = std::partition_point(m_words.begin(), m_words.end(),
                                          [this, prefix](const WordRef& word) { return Text(word) < prefix; });
  // Starts from `first`, since starts_with splits the table into true then false only from there
  // on.
  const auto last = std::partition_point(
      first, m_words.end(), [this, prefix](const WordRef& word) { return Text(word).starts_with(prefix); });
  return {first, last};
}

std::string_view SearchIndex::Text(const WordRef& word) const {
  // Resolved through positions instead of stored views, so a copied or moved index reads its own
  // entries.
  return std::string_view(m_entries[word.entry].normalized).substr(word.offset, word.length);
}

}  // namespace pevo::catalog::search
