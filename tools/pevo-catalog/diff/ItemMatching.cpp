#include "tools/pevo-catalog/diff/ItemMatching.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>

#include "tools/pevo-catalog/authoring/DerivedIds.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"

namespace pevo::catalog {
namespace {

using authoring::CatalogDef;
using authoring::CategoryDef;
using authoring::DisciplineDef;
using authoring::PropertyDef;

const std::string& OrEmpty(const std::optional<std::string>& text) {
  static const std::string none;
  return text ? *text : none;
}

// MatchByKey with the new items' keys asked for one by one, in order, so
// that a key may depend on the matches made before it.
template <typename NewKeyOf>
void MatchByKeyOf(const std::vector<std::string_view>& oldKeys, std::size_t news, const NewKeyOf& newKeyOf,
                  MatchedBy by, Matching& matching) {
  std::unordered_map<std::string_view, std::vector<std::size_t>> waiting;  // each list last-first
  for (std::size_t i = oldKeys.size(); i-- > 0;)
    if (matching.newOfOld[i] == kUnmatched && !oldKeys[i].empty()) waiting[oldKeys[i]].push_back(i);
  if (waiting.empty()) return;
  for (std::size_t j = 0; j < news; ++j) {
    if (matching.oldOfNew[j] != kUnmatched) continue;
    const auto key = newKeyOf(j);  // a view, or a text made for it
    if (key.empty()) continue;
    const auto found = waiting.find(std::string_view(key));
    if (found == waiting.end() || found->second.empty()) continue;
    const std::size_t i = found->second.back();
    found->second.pop_back();
    matching.oldOfNew[j] = i;
    matching.newOfOld[i] = j;
    matching.byOfNew[j] = by;
  }
}

// The keys of one side's items, one list per MatchedBy from kId on.
struct ItemKeys {
  std::vector<std::string_view> ids, standardCodes, mappedNames, names;
};

Matching MatchAll(const ItemKeys& old, const ItemKeys& now) {
  Matching matching(old.ids.size(), now.ids.size());
  MatchByKey(old.ids, now.ids, MatchedBy::kId, matching);
  MatchByKey(old.standardCodes, now.standardCodes, MatchedBy::kStandardCode, matching);
  MatchByKey(old.mappedNames, now.mappedNames, MatchedBy::kMappedName, matching);
  MatchByKey(old.names, now.names, MatchedBy::kName, matching);
  return matching;
}

// The keys of disciplines or properties, each item's name (what the
// matching falls back to) as `nameOf` gives it. The keys are views of the
// items' texts: `nameOf` returns a reference to one.
template <class Item, class NameOf>
ItemKeys KeysOf(const std::vector<Item>& items, const NameOf& nameOf) {
  static_assert(std::is_lvalue_reference_v<std::invoke_result_t<const NameOf&, const Item&>>,
                "a key is a view of the item's own text");
  ItemKeys made;
  for (const Item& item : items) {
    made.ids.push_back(OrEmpty(item.id));
    made.standardCodes.push_back(OrEmpty(item.mapping.standardCode));
    made.mappedNames.push_back(OrEmpty(item.mapping.mappedName));
    made.names.push_back(nameOf(item));
  }
  return made;
}

}  // namespace

void MatchByKey(const std::vector<std::string_view>& oldKeys, const std::vector<std::string_view>& newKeys,
                MatchedBy by, Matching& matching) {
  MatchByKeyOf(
      oldKeys, newKeys.size(), [&newKeys](std::size_t j) { return newKeys[j]; }, by, matching);
}

CategoryTable::CategoryTable(const CatalogDef& whole) : catalog(whole) {
  ForEachCategory(catalog, [this](const CategoryVisit& visit) {
    if (visit.repeated) return;
    const std::size_t parent = visit.parent ? EntryOf(*visit.parent) : kUnmatched;
    m_entryOf.emplace(&visit.category, entries.size());
    const std::size_t discipline =
        visit.InDiscipline() ? static_cast<std::size_t>(&visit.discipline - catalog.disciplines.data()) : kUnmatched;
    entries.push_back({&visit.category, visit.codePath, parent, discipline});
  });
}

std::size_t CategoryTable::EntryOf(const CategoryDef& category) const {
  const auto found = m_entryOf.find(&category);
  return found == m_entryOf.end() ? kUnmatched : found->second;
}

Matching MatchDisciplines(const CatalogDef& old, const CatalogDef& now) {
  const auto code = [](const DisciplineDef& discipline) -> const std::string& { return discipline.code; };
  return MatchAll(KeysOf(old.disciplines, code), KeysOf(now.disciplines, code));
}

Matching MatchProperties(const CatalogDef& old, const CatalogDef& now) {
  const auto key = [](const PropertyDef& property) -> const std::string& { return OrEmpty(property.key); };
  return MatchAll(KeysOf(old.properties, key), KeysOf(now.properties, key));
}

Matching MatchCategories(const CategoryTable& old, const CategoryTable& now, const Matching& disciplines) {
  const auto keys = [](const CategoryTable& table) {
    ItemKeys made;
    for (const CategoryEntry& entry : table.entries) {
      made.ids.push_back(OrEmpty(entry.category->id));
      made.standardCodes.push_back(OrEmpty(entry.category->mapping.standardCode));
      made.mappedNames.push_back(OrEmpty(entry.category->mapping.mappedName));
      made.names.push_back(entry.codePath);
    }
    return made;
  };
  ItemKeys olds = keys(old);
  ItemKeys news = keys(now);
  Matching matching(olds.ids.size(), news.ids.size());
  MatchByKey(olds.ids, news.ids, MatchedBy::kId, matching);
  MatchByKey(olds.standardCodes, news.standardCodes, MatchedBy::kStandardCode, matching);
  MatchByKey(olds.mappedNames, news.mappedNames, MatchedBy::kMappedName, matching);
  // The code path under the counterpart of the parent, where it has one:
  // parents come first in the walk, so theirs are known by then.
  const auto pathUnderCounterpart = [&](std::size_t j) -> std::string {
    const CategoryEntry& entry = now.entries[j];
    const std::string step = CodePathStep(*entry.category);
    if (entry.parent != kUnmatched) {
      const std::size_t parent = matching.oldOfNew[entry.parent];
      return parent == kUnmatched ? entry.codePath : old.entries[parent].codePath + kCodePathSeparator + step;
    }
    const std::size_t discipline = entry.discipline == kUnmatched ? kUnmatched : disciplines.oldOfNew[entry.discipline];
    return discipline == kUnmatched ? entry.codePath
                                    : old.catalog.disciplines[discipline].code + kCodePathSeparator + step;
  };
  MatchByKeyOf(olds.names, news.names.size(), pathUnderCounterpart, MatchedBy::kName, matching);
  return matching;
}

CategoryMatching::CategoryMatching(const CatalogDef& oldCatalog, const CatalogDef& newCatalog)
    : old(oldCatalog),
      now(newCatalog),
      disciplines(MatchDisciplines(oldCatalog, newCatalog)),
      categories(MatchCategories(old, now, disciplines)) {}

std::vector<LostCategoryId> LostCategoryIds(const CategoryTable& old, const CategoryTable& now,
                                            const Matching& categories) {
  // Those matched without their ids whose ids differ, and of them those
  // whose new ids are derived: a derived id costs a hash, so only theirs
  // are made.
  std::vector<LostCategoryId> lost;
  for (std::size_t j = 0; j < now.entries.size(); ++j) {
    const std::size_t i = categories.oldOfNew[j];
    if (i == kUnmatched || categories.byOfNew[j] == MatchedBy::kId) continue;
    if (old.entries[i].category->id != now.entries[j].category->id) lost.push_back({&old.entries[i], &now.entries[j]});
  }
  if (lost.empty()) return lost;
  std::unordered_set<const CategoryDef*> asked;
  for (const LostCategoryId& category : lost) asked.insert(category.now->category);
  const auto derived = authoring::DerivedCategoryIds(now.catalog, asked);
  std::erase_if(lost, [&derived](const LostCategoryId& category) {
    const auto derivedId = derived.find(category.now->category);
    return derivedId == derived.end() || category.now->category->id != derivedId->second;
  });
  return lost;
}

}  // namespace pevo::catalog
