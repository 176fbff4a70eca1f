/*
 * Turns an item's path, held as a JSON array, into an identifier by passing its text to
 * NameBasedUuid under one namespace. Assigning, dropping and looking up derived ids share the walk
 * in VisitPaths, which keeps them in agreement about each item's path. The first element of a path
 * names the kind of item, so a property and a discipline with the same text get different paths.
 * Any change to how paths are built or written out changes the ids derived from them.
 */
#include "tools/pevo-catalog/authoring/DerivedIds.h"

#include <type_traits>

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/authoring/NameBasedUuid.h"

namespace pevo::catalog::authoring {
namespace {

using nlohmann::json;

// The compact JSON text, such as ["discipline","M"], keeps the parts apart by its quoting, so
// "a","b" and "a,b" stay different paths. dump() throws on text that is not valid UTF-8.
std::string IdOfPath(const json& path) { return NameBasedUuid(AuthoringNamespace(), path.dump()); }

json PropertyPath(const std::string& key) { return json::array({"property", key}); }

// Calls `apply(item, path)` for every item whose path derives an id: each
// discipline, each category with a code (depth first) and each property
// with a key. `Catalog` is CatalogDef or const CatalogDef.
template <typename Catalog, typename Apply>
void VisitPaths(Catalog& catalog, const Apply& apply) {
  // The lambda receives itself as `self` because it has no name of its own to recurse by.
  const auto categories = [&apply](auto& self, auto& list, const json& parentPath) -> void {
    for (auto& category : list) {
      // A copy for each category, so that siblings do not extend one another's path. Code "B"
      // under "A" in discipline "M" gives ["discipline","M","A","B"], whatever ids those parents
      // hold.
      json path = parentPath;
      json childrenPath;
      if (category.code) {
        path.push_back(*category.code);
        childrenPath = path;
        apply(category, path);
      } else {
        // Needs the id to be present already: `apply` is not called for a category without a code,
        // so nothing here gives it one.
        childrenPath = json::array({"category", *category.id});
      }
      self(self, category.categories, childrenPath);
    }
  };
  for (auto& discipline : catalog.disciplines) {
    const json path = json::array({"discipline", discipline.code});
    apply(discipline, path);
    categories(categories, discipline.categories, path);
  }
  for (auto& property : catalog.properties)
    if (property.key) apply(property, PropertyPath(*property.key));
}

}  // namespace

void AssignDerivedIds(CatalogDef& catalog) {
  VisitPaths(catalog, [](auto& item, const json& path) {
    if (!item.id) item.id = IdOfPath(path);
  });
}

// Ids of categories without a code survive, as the walk does not apply to them; their children's
// paths depend on those ids.
void DropDerivableIds(CatalogDef& catalog) {
  VisitPaths(catalog, [](auto& item, const json& path) {
    if (item.id == IdOfPath(path)) item.id.reset();
  });
}

std::unordered_map<const CategoryDef*, std::string> DerivedCategoryIds(
    const CatalogDef& catalog, const std::unordered_set<const CategoryDef*>& categories) {
  std::unordered_map<const CategoryDef*, std::string> ids;
  VisitPaths(catalog, [&](const auto& item, const json& path) {
    // The walk also passes disciplines and properties, whose addresses do not fit the set, so the
    // lookup is compiled for categories alone. Matching is by address: a copy of a category is not
    // found.
    if constexpr (std::is_same_v<std::decay_t<decltype(item)>, CategoryDef>)
      if (categories.contains(&item)) ids.emplace(&item, IdOfPath(path));
  });
  return ids;
}

std::string DerivedPropertyId(const std::string& key) { return IdOfPath(PropertyPath(key)); }

std::string MappingRecordId(const std::string& objectId) { return IdOfPath(json::array({"mapping", objectId})); }

std::string ValueMappingRecordId(const std::string& propertyId, std::int16_t number) {
  // The number goes in as a third element, so this path cannot equal the two-element one of the
  // property's own mapping.
  return IdOfPath(json::array({"mapping", propertyId, number}));
}

std::string UnitRecordId(const std::string& text) { return IdOfPath(json::array({"unit", text})); }

}  // namespace pevo::catalog::authoring
