#include "tools/pevo-catalog/diff/CatalogDiff.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "tools/pevo-catalog/authoring/PersonNames.h"
#include "tools/pevo-catalog/authoring/StorageTypes.h"
#include "tools/pevo-catalog/diff/ItemMatching.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"
#include "tools/pevo-catalog/model/UnitTable.h"

namespace pevo::catalog {
namespace {

using authoring::CatalogDef;
using authoring::CategoryDef;
using authoring::DisciplineDef;
using authoring::MappingDef;
using authoring::PropertyDef;
using authoring::PropertyUseDef;
using authoring::UnitDef;
using authoring::ValueDef;
using Text = std::optional<std::string>;

constexpr std::size_t kNone = kUnmatched;
constexpr std::size_t kSubjects = static_cast<std::size_t>(ChangeSubject::kUnit) + 1;

// The text, or an empty one where none is given.
const std::string& OrEmpty(const std::optional<std::string>& text) {
  static const std::string none;
  return text ? *text : none;
}

Text FlagText(bool flag) { return flag ? "true" : "false"; }

Text ShortText(std::optional<std::int16_t> number) { return number ? Text(std::to_string(*number)) : std::nullopt; }

// A storage type as a person reads it: "value list (5)", or the number.
Text StorageTypeText(std::optional<std::int16_t> number) {
  return number ? Text(ReadableStorageType(*number)) : std::nullopt;
}

// What one side of the comparison is looked up by.
class Side {
public:
  explicit Side(const CatalogDef& whole) : catalog(whole), table(whole), categories(table.entries), m_units(whole) {
    for (std::size_t i = 0; i < catalog.properties.size(); ++i)
      m_propertyOf.emplace(catalog.properties[i].ReferenceName(), i);
    for (const CategoryEntry& entry : categories)
      if (entry.category->id) m_firstPathOf.emplace(*entry.category->id, entry.codePath);
  }

  // The ids of the categories in `children` that are placed again there,
  // their first place being under another parent; none when there are none.
  // `paths`: their code paths at their first places instead, as a person
  // reads them.
  Text SecondPlacements(const std::vector<CategoryDef>& children, bool paths = false) const {
    std::string listed;
    for (const CategoryDef& child : children) {
      if (EntryOf(child) != kNone) continue;
      if (!listed.empty()) listed += ", ";
      const auto first = paths ? m_firstPathOf.find(OrEmpty(child.id)) : m_firstPathOf.end();
      listed += first != m_firstPathOf.end() ? first->second : OrEmpty(child.id);
    }
    return listed.empty() ? Text() : Text(listed);
  }

  // The index of a category's entry; kNone for the second placement of a
  // category under two parents, which has none.
  std::size_t EntryOf(const CategoryDef& category) const { return table.EntryOf(category); }

  // The index of the property a use names; kNone when none is defined.
  std::size_t PropertyIndex(const std::string& reference) const {
    const auto found = m_propertyOf.find(reference);
    return found == m_propertyOf.end() ? kNone : found->second;
  }

  // The code path of the parent of a category's entry: the parent
  // category's, or its discipline's code at the top level.
  const std::string& ParentPath(const CategoryEntry& entry) const {
    static const std::string kOutsideEveryDiscipline;
    if (entry.parent != kNone) return categories[entry.parent].codePath;
    return entry.discipline == kNone ? kOutsideEveryDiscipline : catalog.disciplines[entry.discipline].code;
  }

  // The unit number a property's unit type stands for, a text standing for
  // its number in the unit table.
  std::optional<std::int16_t> UnitNumber(const PropertyDef& property) const { return m_units.NumberOf(property); }

  // How a unit number is shown: its text in the unit table, else the number.
  Text UnitText(std::optional<std::int16_t> number) const {
    if (!number) return std::nullopt;
    return m_units.TextOf(*number).value_or(std::to_string(*number));
  }

  const CatalogDef& catalog;
  const CategoryTable table;
  const std::vector<CategoryEntry>& categories;

private:
  std::unordered_map<std::string_view, std::size_t> m_propertyOf;        // by reference name
  std::unordered_map<std::string_view, std::string_view> m_firstPathOf;  // a category's code path by id
  UnitTable m_units;
};

// The changes found so far, one list per subject.
using ChangeLists = std::array<std::vector<Change>, kSubjects>;

// How a person reads an item and its part where that is not its path and
// member (Change::name, memberName, memberId); empty for the same.
struct ShownAs {
  std::string_view name;
  std::string_view memberName;
  std::string_view memberId;
};

// Records the differences of one item under its names.
class ItemChanges {
public:
  // The names are copied only into the changes found, which the texts
  // named must outlive.
  ItemChanges(ChangeLists& lists, ChangeSubject what, std::string_view id, std::string_view path,
              std::string_view member = {}, ShownAs shown = {})
      : m_list(lists[static_cast<std::size_t>(what)]),
        m_what(what),
        m_id(id),
        m_path(path),
        m_member(member),
        m_shown{shown.name.empty() ? path : shown.name, shown.memberName.empty() ? member : shown.memberName,
                shown.memberId} {}

  // A change of `field` when its texts differ.
  void Field(const char* field, const Text& old, const Text& now) { Field(field, old, now, old, now); }

  // As above, the texts read by a person as `oldName` and `newName`.
  void Field(const char* field, const Text& old, const Text& now, const Text& oldName, const Text& newName) {
    if (old != now) Add(ChangeKind::kChanged, field, old, now, oldName, newName);
  }

  void Mapping(const MappingDef& old, const MappingDef& now) {
    Field("standardCode", old.standardCode, now.standardCode);
    Field("mappedName", old.mappedName, now.mappedName);
  }

  // The item, matched without its id, hangs under another parent: the
  // parents' code paths.
  void Moved(const Text& oldParent, const Text& newParent) {
    Add(ChangeKind::kMoved, "parent", oldParent, newParent, oldParent, newParent);
  }

  // The item, matched without its id, has another code (`field`: "code",
  // or "key" for a property), when it has.
  void Recoded(const char* field, const Text& old, const Text& now) {
    if (old != now) Add(ChangeKind::kRecoded, field, old, now, old, now);
  }

  void Added(const Text& name) { Add(ChangeKind::kAdded, "", std::nullopt, name, std::nullopt, name); }
  void Removed(const Text& name) { Add(ChangeKind::kRemoved, "", name, std::nullopt, name, std::nullopt); }

private:
  void Add(ChangeKind kind, const char* field, const Text& old, const Text& now, const Text& oldName,
           const Text& newName) {
    m_list.push_back(Change{kind, m_what, std::string(m_id), std::string(m_path), std::string(m_member),
                            std::string(m_shown.name), std::string(m_shown.memberName), std::string(m_shown.memberId),
                            field, old, now, oldName, newName});
  }

  std::vector<Change>& m_list;
  ChangeSubject m_what;
  std::string_view m_id;
  std::string_view m_path;
  std::string_view m_member;
  ShownAs m_shown;
};

// An item in both of two lists: its place in the old list, and the item
// on either side.
template <typename Item>
struct KeptItem {
  std::size_t oldPlace;
  const Item* old;
  const Item* now;
};

// A change of `field` when the items in both lists, `kept` in the new
// list's order, stand in another order in the old one; its texts list the
// items' names (`nameOf(item, side)`) in each order, and as a person reads
// them (`shownOf(item, side)`).
template <typename Item, typename NameOf, typename ShownOf>
void CompareOrder(ItemChanges& changes, const char* field, std::vector<KeptItem<Item>>& kept, const NameOf& nameOf,
                  const ShownOf& shownOf) {
  const auto byOldPlace = [](const KeptItem<Item>& a, const KeptItem<Item>& b) { return a.oldPlace < b.oldPlace; };
  if (std::is_sorted(kept.begin(), kept.end(), byOldPlace)) return;
  const auto names = [&kept](bool old, const auto& of) {
    std::string text;
    for (const KeptItem<Item>& item : kept) text += (text.empty() ? "" : ", ") + of(old ? *item.old : *item.now, old);
    return text;
  };
  const std::string now = names(false, nameOf);
  const std::string nowShown = names(false, shownOf);
  std::sort(kept.begin(), kept.end(), byOldPlace);
  changes.Field(field, names(true, nameOf), now, names(true, shownOf), nowShown);
}

// Compares the catalogues, every subject after the ones its items hang on.
class Comparison {
public:
  Comparison(const CatalogDef& old, const CatalogDef& now) : m_old(old), m_new(now) {}

  CatalogDiff Run() {
    MatchItems();
    CompareDisciplines();
    CompareCategories();
    CompareProperties();
    CompareUnits();
    CatalogDiff diff;
    for (auto& list : m_lists) std::move(list.begin(), list.end(), std::back_inserter(diff.changes));
    for (const LostCategoryId& lost : LostCategoryIds(m_old.table, m_new.table, m_categories))
      diff.lostIds.push_back(
          {lost.now->codePath, lost.old->codePath, OrEmpty(lost.old->category->id), OrEmpty(lost.now->category->id)});
    return diff;
  }

private:
  void MatchItems() {
    m_disciplines = MatchDisciplines(m_old.catalog, m_new.catalog);
    m_categories = MatchCategories(m_old.table, m_new.table, m_disciplines);
    m_properties = MatchProperties(m_old.catalog, m_new.catalog);
    NameProperties();
  }

  void CompareDisciplines() {
    const auto& olds = m_old.catalog.disciplines;
    const auto& news = m_new.catalog.disciplines;
    for (std::size_t j = 0; j < news.size(); ++j) {
      const DisciplineDef& now = news[j];
      ItemChanges changes(m_lists, ChangeSubject::kDiscipline, OrEmpty(now.id), now.code);
      if (m_disciplines.oldOfNew[j] == kNone) {
        changes.Added(now.name);
        continue;
      }
      const DisciplineDef& old = olds[m_disciplines.oldOfNew[j]];
      const bool byId = m_disciplines.byOfNew[j] == MatchedBy::kId;
      if (!byId) changes.Recoded("code", old.code, now.code);
      changes.Field("id", old.id, now.id);
      if (byId) changes.Field("code", old.code, now.code);
      changes.Field("name", old.name, now.name);
      changes.Field("description", old.description, now.description);
      changes.Field("order", ShortText(old.order), ShortText(now.order));
      changes.Mapping(old.mapping, now.mapping);
      CompareSecondPlacements(old.categories, now.categories, changes);
      CompareCategoryOrder(old.categories, now.categories, kNone, m_disciplines.oldOfNew[j], changes);
    }
    for (std::size_t i = 0; i < olds.size(); ++i)
      if (m_disciplines.newOfOld[i] == kNone)
        ItemChanges(m_lists, ChangeSubject::kDiscipline, OrEmpty(olds[i].id), olds[i].code).Removed(olds[i].name);
  }

  void CompareCategories() {
    for (std::size_t j = 0; j < m_new.categories.size(); ++j) {
      const CategoryEntry& entry = m_new.categories[j];
      const CategoryDef& now = *entry.category;
      ItemChanges changes(m_lists, ChangeSubject::kCategory, OrEmpty(now.id), entry.codePath);
      if (m_categories.oldOfNew[j] == kNone) {
        changes.Added(now.name);
        continue;
      }
      const std::size_t i = m_categories.oldOfNew[j];
      const CategoryEntry& oldEntry = m_old.categories[i];
      const CategoryDef& old = *oldEntry.category;
      // Matched without its id, the category is told as moved or recoded;
      // matched by it, its parent and code are fields like the others.
      const bool byId = m_categories.byOfNew[j] == MatchedBy::kId;
      const bool moved = !SameParent(oldEntry, entry);
      if (!byId && moved) changes.Moved(m_old.ParentPath(oldEntry), m_new.ParentPath(entry));
      if (!byId) changes.Recoded("code", old.code, now.code);
      changes.Field("id", old.id, now.id);
      if (byId) changes.Field("code", old.code, now.code);
      changes.Field("name", old.name, now.name);
      changes.Field("description", old.description, now.description);
      changes.Field("technicalCurve", FlagText(old.technicalCurve), FlagText(now.technicalCurve));
      changes.Field("computeSpecification", FlagText(old.computeSpecification), FlagText(now.computeSpecification));
      changes.Mapping(old.mapping, now.mapping);
      if (byId && moved) changes.Field("parent", m_old.ParentPath(oldEntry), m_new.ParentPath(entry));
      CompareSecondPlacements(old.categories, now.categories, changes);
      CompareCategoryOrder(old.categories, now.categories, i, oldEntry.discipline, changes);
      CompareUses(old, now, entry, changes);
    }
    for (std::size_t i = 0; i < m_old.categories.size(); ++i) {
      if (m_categories.newOfOld[i] != kNone) continue;
      const CategoryEntry& entry = m_old.categories[i];
      ItemChanges(m_lists, ChangeSubject::kCategory, OrEmpty(entry.category->id), entry.codePath)
          .Removed(entry.category->name);
    }
  }

  // A change of "alsoLists" between the children `olds` and `news`: the
  // ids, read by a person as code paths.
  void CompareSecondPlacements(const std::vector<CategoryDef>& olds, const std::vector<CategoryDef>& news,
                               ItemChanges& changes) const {
    changes.Field("alsoLists", m_old.SecondPlacements(olds), m_new.SecondPlacements(news),
                  m_old.SecondPlacements(olds, true), m_new.SecondPlacements(news, true));
  }

  // The order of the sub-categories (or a discipline's top-level
  // categories) that stayed under one parent: the old parent's entry
  // `oldParent` (kNone for the top level of the old discipline numbered
  // `oldDiscipline`).
  void CompareCategoryOrder(const std::vector<CategoryDef>& olds, const std::vector<CategoryDef>& news,
                            std::size_t oldParent, std::size_t oldDiscipline, ItemChanges& changes) const {
    std::vector<KeptItem<CategoryDef>> kept;
    for (const CategoryDef& now : news) {
      const std::size_t entry = m_new.EntryOf(now);
      const std::size_t i = entry == kNone ? kNone : m_categories.oldOfNew[entry];
      if (i == kNone) continue;
      const CategoryEntry& was = m_old.categories[i];
      if (was.parent != oldParent || (oldParent == kNone && was.discipline != oldDiscipline)) continue;  // moved in
      kept.push_back({static_cast<std::size_t>(was.category - olds.data()), was.category, &now});
    }
    const auto code = [](const CategoryDef& category, bool) { return CodePathStep(category); };
    CompareOrder(changes, "categoryOrder", kept, code, code);
  }

  // True when a matched category hangs under the counterpart of its old
  // parent (category or discipline).
  bool SameParent(const CategoryEntry& old, const CategoryEntry& now) const {
    if (old.parent == kNone || now.parent == kNone) {
      const std::size_t discipline = old.discipline == kNone ? kNone : m_disciplines.newOfOld[old.discipline];
      return old.parent == now.parent && discipline == now.discipline;
    }
    return m_categories.newOfOld[old.parent] == now.parent;
  }

  // The property uses of a category matched on both sides, paired by the
  // property they use.
  void CompareUses(const CategoryDef& old, const CategoryDef& now, const CategoryEntry& entry,
                   ItemChanges& categoryChanges) {
    // The old uses by the new index of their property, sorted for lookup.
    std::vector<std::pair<std::size_t, std::size_t>> oldUseOf;
    for (std::size_t u = 0; u < old.properties.size(); ++u) {
      const std::size_t property = m_old.PropertyIndex(old.properties[u].property);
      if (property != kNone && m_properties.newOfOld[property] != kNone)
        oldUseOf.emplace_back(m_properties.newOfOld[property], u);
    }
    std::sort(oldUseOf.begin(), oldUseOf.end());
    std::vector<bool> oldPaired(old.properties.size(), false);
    std::vector<KeptItem<PropertyUseDef>> kept;
    const std::string& id = OrEmpty(now.id);
    for (const PropertyUseDef& use : now.properties) {
      const std::size_t property = m_new.PropertyIndex(use.property);
      ItemChanges changes(m_lists, ChangeSubject::kPropertyUse, id, entry.codePath,
                          UsedPropertyName(m_new, m_newPropertyNames, use),
                          {{}, UsedPropertyName(m_new, m_newShownNames, use), UsedPropertyId(m_new, use)});
      const auto found = std::lower_bound(oldUseOf.begin(), oldUseOf.end(), std::make_pair(property, std::size_t{0}));
      if (property == kNone || found == oldUseOf.end() || found->first != property) {
        changes.Added(property == kNone ? std::nullopt : m_new.catalog.properties[property].name);
        continue;
      }
      oldPaired[found->second] = true;
      const PropertyUseDef& was = old.properties[found->second];
      kept.push_back({found->second, &was, &use});
      changes.Field("instance", FlagText(was.instance), FlagText(use.instance));
      changes.Field("visible", FlagText(was.visible), FlagText(use.visible));
      changes.Field("editable", FlagText(was.editable), FlagText(use.editable));
      changes.Field("basic", FlagText(was.basic), FlagText(use.basic));
      // Names only for a change: naming a list takes a pass over its
      // property's values per number, and most uses keep theirs.
      const Text wasAllowed = AllowedText(was.allowed);
      const Text nowAllowed = AllowedText(use.allowed);
      if (wasAllowed != nowAllowed) {
        const PropertyDef& oldProperty = m_old.catalog.properties[m_properties.oldOfNew[property]];
        changes.Field("allowed", wasAllowed, nowAllowed, AllowedNames(oldProperty, was.allowed),
                      AllowedNames(m_new.catalog.properties[property], use.allowed));
      }
    }
    for (std::size_t u = 0; u < old.properties.size(); ++u) {
      if (oldPaired[u]) continue;
      const PropertyUseDef& was = old.properties[u];
      const std::size_t property = m_old.PropertyIndex(was.property);
      ItemChanges(m_lists, ChangeSubject::kPropertyUse, id, entry.codePath,
                  UsedPropertyName(m_old, m_oldPropertyNames, was),
                  {{}, UsedPropertyName(m_old, m_oldShownNames, was), UsedPropertyId(m_old, was)})
          .Removed(property == kNone ? std::nullopt : m_old.catalog.properties[property].name);
    }
    CompareOrder(
        categoryChanges, "propertyOrder", kept,
        [this](const PropertyUseDef& use, bool oldSide) {
          return oldSide ? UsedPropertyName(m_old, m_oldPropertyNames, use)
                         : UsedPropertyName(m_new, m_newPropertyNames, use);
        },
        [this](const PropertyUseDef& use, bool oldSide) {
          return oldSide ? UsedPropertyName(m_old, m_oldShownNames, use)
                         : UsedPropertyName(m_new, m_newShownNames, use);
        });
  }

  // The values a use narrows its property to as a person reads them: their
  // texts, "all" when it does not narrow.
  static Text AllowedNames(const PropertyDef& property, std::vector<std::int16_t> allowed) {
    if (allowed.empty()) return "all";
    std::sort(allowed.begin(), allowed.end());
    return authoring::ValueListText(property, allowed);
  }

  // The values a use narrows its property to, "all" when it does not.
  static Text AllowedText(std::vector<std::int16_t> allowed) {
    if (allowed.empty()) return "all";
    std::sort(allowed.begin(), allowed.end());
    std::string text;
    for (const std::int16_t number : allowed) text += (text.empty() ? "" : ", ") + std::to_string(number);
    return text;
  }

  void CompareProperties() {
    const auto& olds = m_old.catalog.properties;
    const auto& news = m_new.catalog.properties;
    for (std::size_t j = 0; j < news.size(); ++j) {
      const PropertyDef& now = news[j];
      ItemChanges changes(m_lists, ChangeSubject::kProperty, OrEmpty(now.id), m_newPropertyNames[j], {},
                          {m_newShownNames[j], {}, {}});
      if (m_properties.oldOfNew[j] == kNone) {
        changes.Added(now.name);
        continue;
      }
      const PropertyDef& old = olds[m_properties.oldOfNew[j]];
      const bool byId = m_properties.byOfNew[j] == MatchedBy::kId;
      const bool bothKeyed = old.key && now.key;  // a built catalogue keeps no keys
      if (!byId && bothKeyed) changes.Recoded("key", old.key, now.key);
      changes.Field("id", old.id, now.id);
      if (byId && bothKeyed) changes.Field("key", old.key, now.key);
      changes.Field("name", old.name, now.name);
      changes.Field("group", old.group, now.group);
      changes.Field("description", old.description, now.description);
      changes.Field("parameterType", old.parameterType, now.parameterType);
      changes.Field("storageType", ShortText(old.storageType), ShortText(now.storageType),
                    StorageTypeText(old.storageType), StorageTypeText(now.storageType));
      CompareUnitType(old, now, changes);
      changes.Mapping(old.mapping, now.mapping);
      CompareValues(old, now, m_newPropertyNames[j], m_newShownNames[j], changes);
    }
    for (std::size_t i = 0; i < olds.size(); ++i)
      if (m_properties.newOfOld[i] == kNone)
        ItemChanges(m_lists, ChangeSubject::kProperty, OrEmpty(olds[i].id), m_oldPropertyNames[i], {},
                    {m_oldShownNames[i], {}, {}})
            .Removed(olds[i].name);
  }

  // The name each property is shown by on either side: its key, taken from
  // its counterpart where it has none (a built catalogue keeps no keys),
  // else its id; and as a person reads it, that key, else as
  // authoring::PropertyNames names it (a matched property by its new name).
  void NameProperties() {
    const auto& olds = m_old.catalog.properties;
    const auto& news = m_new.catalog.properties;
    const authoring::PropertyNames oldNames(olds);
    const authoring::PropertyNames newNames(news);
    for (std::size_t j = 0; j < news.size(); ++j) {
      const std::size_t i = m_properties.oldOfNew[j];
      const bool keyed = news[j].key || (i != kNone && olds[i].key);
      m_newPropertyNames.push_back(news[j].key || i == kNone || !olds[i].key ? news[j].ReferenceName() : *olds[i].key);
      m_newShownNames.push_back(keyed ? m_newPropertyNames.back() : newNames[j]);
    }
    for (std::size_t i = 0; i < olds.size(); ++i) {
      const std::size_t j = m_properties.newOfOld[i];
      m_oldPropertyNames.push_back(j == kNone ? olds[i].ReferenceName() : m_newPropertyNames[j]);
      m_oldShownNames.push_back(j == kNone ? oldNames[i] : m_newShownNames[j]);
    }
  }

  // The name a property use is shown by: its property's in `names`.
  const std::string& UsedPropertyName(const Side& side, const std::vector<std::string>& names,
                                      const PropertyUseDef& use) const {
    const std::size_t property = side.PropertyIndex(use.property);
    return property == kNone ? use.property : names[property];
  }

  // The id of the property a use names ("" for none).
  static const std::string& UsedPropertyId(const Side& side, const PropertyUseDef& use) {
    const std::size_t property = side.PropertyIndex(use.property);
    return property == kNone ? OrEmpty(std::nullopt) : OrEmpty(side.catalog.properties[property].id);
  }

  // The unit types compared by number, shown by unit text (with the numbers
  // too where the texts alone look the same).
  void CompareUnitType(const PropertyDef& old, const PropertyDef& now, ItemChanges& changes) const {
    const auto oldNumber = m_old.UnitNumber(old);
    const auto newNumber = m_new.UnitNumber(now);
    if (oldNumber == newNumber && (oldNumber || old.unitType.unitText == now.unitType.unitText)) return;
    Text oldText = oldNumber ? m_old.UnitText(oldNumber) : old.unitType.unitText;
    Text newText = newNumber ? m_new.UnitText(newNumber) : now.unitType.unitText;
    if (oldText == newText) {
      oldText = *oldText + " (" + ShortText(oldNumber).value_or("no number") + ")";
      newText = *newText + " (" + ShortText(newNumber).value_or("no number") + ")";
    }
    changes.Field("unitType", oldText, newText);
  }

  // The values of a property matched on both sides, paired by number.
  void CompareValues(const PropertyDef& old, const PropertyDef& now, const std::string& name,
                     const std::string& shownName, ItemChanges& propertyChanges) {
    std::unordered_map<std::int16_t, std::size_t> oldValueOf;  // the place in the old list by number
    for (std::size_t v = 0; v < old.values.size(); ++v) oldValueOf.emplace(old.values[v].number, v);
    std::vector<KeptItem<ValueDef>> kept;
    const std::string& id = OrEmpty(now.id);
    for (const ValueDef& value : now.values) {
      const std::string number = std::to_string(value.number);
      ItemChanges changes(m_lists, ChangeSubject::kValue, id, name, number, {shownName, value.text, {}});
      const auto found = oldValueOf.find(value.number);
      if (found == oldValueOf.end()) {
        changes.Added(value.text);
        continue;
      }
      const ValueDef& was = old.values[found->second];
      changes.Field("text", was.text, value.text);
      changes.Field("standardCode", was.mapping.standardCode, value.mapping.standardCode);
      kept.push_back({found->second, &was, &value});
      oldValueOf.erase(found);  // what stays is removed
    }
    for (const ValueDef& value : old.values)
      if (oldValueOf.contains(value.number))
        ItemChanges(m_lists, ChangeSubject::kValue, id, name, std::to_string(value.number), {shownName, value.text, {}})
            .Removed(value.text);
    CompareOrder(
        propertyChanges, "valueOrder", kept, [](const ValueDef& value, bool) { return std::to_string(value.number); },
        [&old, &now](const ValueDef& value, bool oldSide) {
          return authoring::ValueName(oldSide ? old : now, value.number);
        });
  }

  void CompareUnits() {
    // By text, then by number (in decimal, kept in `numbers`).
    std::vector<std::string> numbers[2];
    const auto keys = [](const CatalogDef& catalog, std::vector<std::string>& decimal) {
      std::pair<std::vector<std::string_view>, std::vector<std::string_view>> made;
      for (const UnitDef& unit : catalog.units) decimal.push_back(std::to_string(unit.number));
      for (std::size_t u = 0; u < catalog.units.size(); ++u) {
        made.first.push_back(catalog.units[u].text);
        made.second.push_back(decimal[u]);
      }
      return made;
    };
    const auto& olds = m_old.catalog.units;
    const auto& news = m_new.catalog.units;
    const auto oldKeys = keys(m_old.catalog, numbers[0]);
    const auto newKeys = keys(m_new.catalog, numbers[1]);
    Matching units(olds.size(), news.size());
    MatchByKey(oldKeys.first, newKeys.first, MatchedBy::kId, units);
    MatchByKey(oldKeys.second, newKeys.second, MatchedBy::kName, units);
    for (std::size_t j = 0; j < news.size(); ++j) {
      const std::string number = std::to_string(news[j].number);
      ItemChanges changes(m_lists, ChangeSubject::kUnit, number, news[j].text);
      if (units.oldOfNew[j] == kNone) {
        changes.Added(news[j].text);
        continue;
      }
      const UnitDef& old = olds[units.oldOfNew[j]];
      changes.Field("text", old.text, news[j].text);
      changes.Field("number", std::to_string(old.number), std::to_string(news[j].number));
    }
    for (std::size_t i = 0; i < olds.size(); ++i)
      if (units.newOfOld[i] == kNone)
        ItemChanges(m_lists, ChangeSubject::kUnit, std::to_string(olds[i].number), olds[i].text).Removed(olds[i].text);
  }

  const Side m_old;
  const Side m_new;
  Matching m_disciplines{0, 0};
  Matching m_categories{0, 0};
  Matching m_properties{0, 0};
  std::vector<std::string> m_newPropertyNames;  // by index of the new catalogue's properties
  std::vector<std::string> m_oldPropertyNames;
  std::vector<std::string> m_newShownNames;  // as a person reads them, by the same indexes
  std::vector<std::string> m_oldShownNames;
  ChangeLists m_lists;
};

}  // namespace

std::size_t CatalogDiff::Count(ChangeKind kind) const {
  return static_cast<std::size_t>(
      std::count_if(changes.begin(), changes.end(), [kind](const Change& change) { return change.kind == kind; }));
}

std::size_t CatalogDiff::Count(ChangeKind kind, ChangeSubject what) const {
  return static_cast<std::size_t>(std::count_if(changes.begin(), changes.end(), [kind, what](const Change& change) {
    return change.kind == kind && change.what == what;
  }));
}

CatalogDiff CompareCatalogs(const CatalogDef& old, const CatalogDef& now) { return Comparison(old, now).Run(); }

const char* ChangeKindName(ChangeKind kind) {
  switch (kind) {
    case ChangeKind::kAdded: return "added";
    case ChangeKind::kRemoved: return "removed";
    case ChangeKind::kChanged: return "changed";
    case ChangeKind::kMoved: return "moved";
    case ChangeKind::kRecoded: return "recoded";
  }
  return "changed";
}

const char* ChangeSubjectName(ChangeSubject what) {
  switch (what) {
    case ChangeSubject::kDiscipline: return "discipline";
    case ChangeSubject::kCategory: return "category";
    case ChangeSubject::kPropertyUse: return "property use";
    case ChangeSubject::kProperty: return "property";
    case ChangeSubject::kValue: return "value";
    case ChangeSubject::kUnit: return "unit";
  }
  return "category";
}

}  // namespace pevo::catalog
