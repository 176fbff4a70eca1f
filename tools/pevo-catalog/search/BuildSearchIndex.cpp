// The search index of a catalogue in the authoring model. A change to what
// it takes from the catalogue raises kSearchIndexFileVersion
// (SearchIndexFile.h), so that no cached index of the old kind is read.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/pevo-catalog/authoring/PersonNames.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"
#include "tools/pevo-catalog/search/SearchIndex.h"

namespace pevo::catalog::search {
namespace {

// Collects items and their entries in the index's order.
class IndexContent {
public:
  // Entries added from here on belong to this item until the next one is added, so an item must go
  // in before its entries.
  void AddItem(SearchKind kind, std::string id, std::string codePath, std::int16_t valueNumber = 0) {
    m_items.push_back({kind, std::move(id), std::move(codePath), valueNumber});
  }

  // An entry of the item added last, when `text` holds a word.
  void AddEntry(SearchField field, std::string_view text) {
    // The normalized form decides whether the entry is kept; the text as written is stored beside
    // it.
    std::string normalized = NormalizeForSearch(text);
    if (normalized.empty()) return;
    // The entry refers to its item by position in m_items: after three items it holds 2. At least
    // one item must be there, or the subtraction would wrap.
    m_entries.push_back(
        {static_cast<std::uint32_t>(m_items.size() - 1), field, std::move(normalized), std::string(text)});
  }

  // An absent text adds no entry, so callers can pass optional fields straight on.
  void AddEntry(SearchField field, const std::optional<std::string>& text) {
    if (text) AddEntry(field, std::string_view(*text));
  }

  void AddMappingEntries(const authoring::MappingDef& mapping) {
    AddEntry(SearchField::kStandardCode, mapping.standardCode);
    AddEntry(SearchField::kMappedName, mapping.mappedName);
  }

  // Moves both vectors out, so this has to be the last call on the object.
  SearchIndex Finish() { return SearchIndex(std::move(m_items), std::move(m_entries)); }

private:
  std::vector<SearchItem> m_items;
  std::vector<SearchEntry> m_entries;
};

}  // namespace

SearchIndex BuildSearchIndex(const authoring::CatalogDef& catalog) {
  IndexContent content;
  ForEachCategory(catalog, [&content](const CategoryVisit& visit) {
    if (visit.repeated) return;  // one hit per category, under its first parent
    const authoring::CategoryDef& category = visit.category;
    content.AddItem(SearchKind::kCategory, category.id.value_or(""), visit.codePath);
    content.AddEntry(SearchField::kCode, category.code);
    content.AddEntry(SearchField::kName, category.name);
    content.AddMappingEntries(category.mapping);
    content.AddEntry(SearchField::kDescription, category.description);
  });
  // A property's path is the name a person knows it by (a catalogue read
  // from a built directory keeps no keys).
  const authoring::PropertyNames names(catalog.properties);
  for (std::size_t i = 0; i < catalog.properties.size(); ++i) {
    const authoring::PropertyDef& property = catalog.properties[i];
    content.AddItem(SearchKind::kProperty, property.id.value_or(""), names[i]);
    content.AddEntry(SearchField::kCode, property.key);
    content.AddEntry(SearchField::kName, property.name);
    content.AddMappingEntries(property.mapping);
    content.AddEntry(SearchField::kDescription, property.description);
  }
  for (std::size_t i = 0; i < catalog.properties.size(); ++i) {
    const authoring::PropertyDef& property = catalog.properties[i];
    for (const authoring::ValueDef& value : property.values) {
      content.AddItem(SearchKind::kValue, property.id.value_or(""), names[i] + "#" + std::to_string(value.number),
                      value.number);
      content.AddEntry(SearchField::kText, std::string_view(value.text));
      content.AddEntry(SearchField::kStandardCode, value.mapping.standardCode);
    }
  }
  return content.Finish();
}

}  // namespace pevo::catalog::search
