/*
 * Turns the catalogue's search index into script files. Each normalized text is split into words,
 * the pairs of word and entry are sorted, and the sorted range is divided recursively into shards
 * by key. Each shard is written in parts as it is found, and its manifest row is collected on the
 * way. Items go into files of fixed chunks, and the manifest comes last because it needs the
 * finished shard rows. Entry and item numbers are positions in the index, so they must agree
 * across all the files.
 */
#include "tools/pevo-catalog/site/SearchFiles.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dral/Utf8Step.h"
#include "tools/pevo-catalog/search/SearchIndex.h"
#include "tools/pevo-catalog/site/PageParts.h"
#include "tools/pevo-catalog/site/SiteEscaping.h"
#include "tools/pevo-catalog/site/SiteFileNames.h"

namespace pevo::catalog::site {
namespace {

std::string SearchFile(const std::string& name) { return std::string(kSearchDirectory) + "/" + name + ".js"; }

// One word of one entry.
struct WordOf {
  std::string_view word;
  std::uint32_t entry;
};

// The length of the UTF-8 character at the start of `text` (that of the
// maximal subpart for bytes that begin none), so that keys never end
// inside a character.
std::size_t CharacterLength(std::string_view text) { return dral::NextUtf8(text).length; }

// Divides the sorted words and writes the shards, collecting the manifest rows in m_manifest. It
// keeps references to the site and the index, so both must outlive it. ManifestShards() is
// complete only after Divide has returned.
class ShardWriter {
public:
  ShardWriter(const SiteContext& site, const search::SearchIndex& index) : m_site(site), m_index(index) {}

  // Divides the words [begin, end), all beginning with `key` (of
  // `keyLength` characters), into shards.
  void Divide(const std::vector<WordOf>& words, std::size_t begin, std::size_t end, const std::string& key,
              std::size_t keyLength) {
    // The range must not be empty, since its first and last words are read below, and must be
    // sorted by word.
    const std::vector<std::uint32_t> entries = EntriesOf(words, begin, end);
    // When both ends are as long as the key, every word between them is the key too, so no next
    // character is left to divide by.
    const bool allTheKey = words[begin].word.size() == key.size() && words[end - 1].word.size() == key.size();
    // With texts of 76 bytes each entry counts as 100, so 2048 entries just fit the bound of
    // 204800 and one more makes the shard divide. The key length also bounds the depth of the
    // recursion.
    if (Bytes(entries) <= kShardBytes || allTheKey || keyLength == kMaxKeyLength) {
      Emit(key, false, entries);
      return;
    }
    std::size_t at = begin;
    while (at < end && words[at].word.size() == key.size()) ++at;  // sorted: the key itself comes first
    // With key "do" and the words "do", "do", "door", the first two go into an exact shard, and
    // "door" is left to the loop below under "doo".
    if (at > begin) Emit(key, true, EntriesOf(words, begin, at));
    while (at < end) {
      const std::string_view rest = words[at].word.substr(key.size());
      const std::string next = key + std::string(rest.substr(0, CharacterLength(rest)));
      // Sorting keeps the words with this beginning next to each other. The word at `at` matches
      // its own beginning, so `stop` moves past it and the loop advances.
      std::size_t stop = at;
      while (stop < end && words[stop].word.starts_with(next)) ++stop;
      Divide(words, at, stop, next, keyLength + 1);
      at = stop;
    }
  }

  std::string ManifestShards() const { return m_manifest; }

private:
  std::vector<std::uint32_t> EntriesOf(const std::vector<WordOf>& words, std::size_t begin, std::size_t end) const {
    std::vector<std::uint32_t> entries;
    entries.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) entries.push_back(words[i].entry);
    // Words come in alphabetical order, so entry numbers must be sorted before unique can drop
    // repeats. An entry with both "door" and "dorm" then appears once in the shard "do".
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    return entries;
  }

  std::size_t Bytes(const std::vector<std::uint32_t>& entries) const {
    std::size_t bytes = 0;
    // This is an estimate that adds a fixed 24 to each text's length; the JSON that Emit writes is
    // not measured.
    for (const std::uint32_t entry : entries) bytes += m_index.entries()[entry].normalized.size() + 24;
    return bytes;
  }

  void Emit(const std::string& key, bool exact, const std::vector<std::uint32_t>& entries) {
    // The leading "=" or "^" keeps an exact shard and a beginning shard of the same key distinct
    // in what Assign is given.
    const std::string file = "s-" + m_stems.Assign((exact ? "=" : "^") + key);
    std::size_t part = 0;
    std::string content;
    // Writes the collected rows as the current part, then moves on to the next number with empty
    // content.
    const auto flush = [&] {
      m_site.files.Write(
          SearchFile(file + "-" + std::to_string(part)),
          "pevoSearch.shard(" + JsonString(file) + "," + std::to_string(part) + ",[" + content + "]);\n");
      ++part;
      content.clear();
    };
    for (const std::uint32_t number : entries) {
      const search::SearchEntry& entry = m_index.entries()[number];
      // The check comes before the row is added, so a row is never split between two parts.
      if (content.size() + entry.normalized.size() + 32 > kPartBytes) flush();
      if (!content.empty()) content += ",\n";
      content += "[" + std::to_string(number) + "," + std::to_string(entry.item) + "," +
                 std::to_string(static_cast<int>(entry.field)) + "," + JsonString(entry.normalized) + "]";
    }
    // Writes the rows still held and leaves `part` equal to the number of files: two flushes in
    // the loop and this one give 3, for parts 0 to 2.
    flush();
    if (!m_manifest.empty()) m_manifest += ",\n";
    m_manifest += "[" + JsonString(key) + "," + (exact ? "true" : "false") + "," + std::to_string(part) + "," +
                  JsonString(file) + "]";
  }

  const SiteContext& m_site;
  const search::SearchIndex& m_index;
  FileStems m_stems;
  std::string m_manifest;
};

// The title and the link of each item of the index.
class ItemPages {
public:
  explicit ItemPages(const SiteModel& model) : m_model(model) {
    // Items are found by id, so those without one are left out of the maps. If an id occurs twice,
    // emplace keeps the first.
    for (std::size_t i = 0; i < model.categories.size(); ++i)
      if (model.categories[i].category->id) m_categoryById.emplace(*model.categories[i].category->id, i);
    for (std::size_t i = 0; i < model.properties.size(); ++i)
      if (model.properties[i].property->id) m_propertyById.emplace(*model.properties[i].property->id, i);
  }

  // [kind, "title", "code path", "link"]
  std::string Json(const search::SearchItem& item) const {
    // Both stay empty when the id is not found. The row is still written, so the items after it
    // keep their positions.
    std::string title, link;
    if (item.kind == search::SearchKind::kCategory) {
      if (const auto found = m_categoryById.find(item.id); found != m_categoryById.end()) {
        const SiteCategory& category = m_model.categories[found->second];
        title = category.category->name.value_or(category.codePath);
        link = PageLink(kCategoryDirectory, category.stem);
      }
    } else if (const auto found = m_propertyById.find(item.id); found != m_propertyById.end()) {
      const SiteProperty& property = m_model.properties[found->second];
      title = property.title;
      link = PageLink(kPropertyDirectory, property.stem);
      if (item.kind == search::SearchKind::kValue) {
        // Properties and their values share this branch. A value "Red" of a property titled
        // "Colour" gets the title "Red (Colour)" and a link to its row on the property's page.
        for (const authoring::ValueDef& value : property.property->values)
          if (value.number == item.valueNumber) title = value.text + " (" + title + ")";
        link += "#value-" + std::to_string(item.valueNumber);
      }
    }
    return "[" + std::to_string(static_cast<int>(item.kind)) + "," + JsonString(title) + "," +
           JsonString(item.codePath) + "," + JsonString(link) + "]";
  }

private:
  const SiteModel& m_model;
  std::unordered_map<std::string, std::size_t> m_categoryById;
  std::unordered_map<std::string, std::size_t> m_propertyById;
};

}  // namespace

void WriteSearchFiles(const SiteContext& site) {
  const search::SearchIndex index = search::BuildSearchIndex(*site.model.catalog);
  std::vector<WordOf> words;
  for (std::uint32_t entry = 0; entry < index.entries().size(); ++entry) {
    for (const std::string_view word : search::SearchWords(index.entries()[entry].normalized))
      words.push_back({word, entry});
  }
  // Divide relies on this order: words with a common beginning lie together, and a word comes
  // before the longer ones that start with it.
  std::sort(words.begin(), words.end(),
            [](const WordOf& a, const WordOf& b) { return a.word != b.word ? a.word < b.word : a.entry < b.entry; });
  ShardWriter shards(site, index);
  // The first key is empty and covers all words, so a small catalogue may end up as one shard with
  // the key "". Without words Divide must not run, as it reads the first one.
  if (!words.empty()) shards.Divide(words, 0, words.size(), "", 0);

  const ItemPages pages(site.model);
  const auto& items = index.items();
  // 2500 items give files 0, 1 and 2 with 1000, 1000 and 500 rows; no items give no file. Item i
  // is row i % kItemChunk of file i / kItemChunk, which is why the manifest states the chunk size.
  for (std::size_t chunk = 0; chunk * kItemChunk < items.size(); ++chunk) {
    std::string content = "pevoSearch.items(" + std::to_string(chunk) + ",[";
    for (std::size_t i = chunk * kItemChunk; i < items.size() && i < (chunk + 1) * kItemChunk; ++i)
      content += (i % kItemChunk == 0 ? "" : ",\n") + pages.Json(items[i]);
    site.files.Write(SearchFile("items-" + std::to_string(chunk)), content + "]);\n");
  }
  site.files.Write(SearchFile("manifest"), std::string("pevoSearch.manifest({\"unicode\":") +
                                               (search::NormalizationFoldsUnicode() ? "true" : "false") +
                                               ",\"items\":" + std::to_string(items.size()) +
                                               ",\"itemChunk\":" + std::to_string(kItemChunk) + ",\"shards\":[\n" +
                                               shards.ManifestShards() + "]});\n");
}

}  // namespace pevo::catalog::site
