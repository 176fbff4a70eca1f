#pragma once
// Which item of an older catalogue each item of a newer one is: the
// matching that diff reports by and pin-ids writes ids by. Items are
// matched by id, then, for those left, by standard code, by mapped name
// and by what names them (a category's code path, a discipline's code, a
// property's key). A category's code path is looked for under its
// parent's counterpart, so that the sub-tree of a category that moved, or
// whose code changed, is matched with it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"

namespace pevo::catalog {

// The place of an item that has no counterpart.
inline constexpr std::size_t kUnmatched = static_cast<std::size_t>(-1);

// What an item was matched by.
enum class MatchedBy : std::uint8_t {
  kNothing,  // no counterpart
  kId,
  kStandardCode,
  kMappedName,
  kName,  // code path, code or key
};

// Which old item each new item is, and the other way round (kUnmatched
// where an item has no counterpart), with what each new item was matched by.
struct Matching {
  std::vector<std::size_t> oldOfNew;
  std::vector<std::size_t> newOfOld;
  std::vector<MatchedBy> byOfNew;

  Matching(std::size_t olds, std::size_t news)
      : oldOfNew(news, kUnmatched), newOfOld(olds, kUnmatched), byOfNew(news, MatchedBy::kNothing) {}
};

// Pairs the items `oldKeys` and `newKeys` stand for that are not matched
// yet and whose keys are equal, in order where a key is given more than
// once, recording `by`. Empty keys match nothing.
void MatchByKey(const std::vector<std::string_view>& oldKeys, const std::vector<std::string_view>& newKeys,
                MatchedBy by, Matching& matching);

// One category of a catalogue, with where the walk met it.
struct CategoryEntry {
  const authoring::CategoryDef* category;
  std::string codePath;
  std::size_t parent;      // the parent category's entry; kUnmatched at the top level
  std::size_t discipline;  // the place in the catalogue's disciplines; kUnmatched outside every discipline
};

// The categories of a catalogue, each once (a category under two parents
// at its first place), in the walk's order: each before its sub-categories.
class CategoryTable {
public:
  explicit CategoryTable(const authoring::CatalogDef& catalog);

  // The entry of a category; kUnmatched for the second placement of a
  // category under two parents, which has none.
  std::size_t EntryOf(const authoring::CategoryDef& category) const;

  const authoring::CatalogDef& catalog;
  std::vector<CategoryEntry> entries;

private:
  std::unordered_map<const authoring::CategoryDef*, std::size_t> m_entryOf;
};

// The disciplines of `now` matched with those of `old`.
Matching MatchDisciplines(const authoring::CatalogDef& old, const authoring::CatalogDef& now);

// The properties of `now` matched with those of `old`.
Matching MatchProperties(const authoring::CatalogDef& old, const authoring::CatalogDef& now);

// The category entries of `now` matched with those of `old`, with the
// disciplines matched as `disciplines`.
Matching MatchCategories(const CategoryTable& old, const CategoryTable& now, const Matching& disciplines);

// Two catalogues' categories and disciplines, matched.
struct CategoryMatching {
  CategoryMatching(const authoring::CatalogDef& old, const authoring::CatalogDef& now);

  CategoryTable old;
  CategoryTable now;
  Matching disciplines;
  Matching categories;
};

// A category matched without its id whose id changed only because it is
// derived from its code path (its new id is the one its new path derives):
// a host that stored the old id no longer finds it.
struct LostCategoryId {
  const CategoryEntry* old;
  const CategoryEntry* now;
};

// The categories of `now` that lose their ids (LostCategoryId), matched
// with those of `old` as `categories`, in the walk's order.
std::vector<LostCategoryId> LostCategoryIds(const CategoryTable& old, const CategoryTable& now,
                                            const Matching& categories);

}  // namespace pevo::catalog
