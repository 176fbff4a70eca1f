/*
 * Gives a key to each property that has an id but no key, then makes the categories' property uses
 * refer by that key instead of the id. A text that derives the property's id is preferred as key;
 * otherwise the name from PropertyNames serves, with the id added if that is taken.
 */
#include "tools/pevo-catalog/authoring/PropertyKeys.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "tools/pevo-catalog/authoring/DerivedIds.h"
#include "tools/pevo-catalog/authoring/PersonNames.h"

namespace pevo::catalog::authoring {
namespace {

// The text among `candidates` whose derived key id is `id`, if any.
std::optional<std::string> KeyDerivingId(const std::string& id,
                                         std::initializer_list<const std::optional<std::string>*> candidates) {
  for (const std::optional<std::string>* candidate : candidates)
    if (*candidate && !(*candidate)->empty() && DerivedPropertyId(**candidate) == id) return **candidate;
  return std::nullopt;
}

// Uses not found in `keyOf` stay as they are, such as those of properties that had a key before.
void ReferByKey(std::vector<CategoryDef>& categories, const std::unordered_map<std::string, std::string>& keyOf) {
  for (CategoryDef& category : categories) {
    for (PropertyUseDef& use : category.properties)
      if (const auto found = keyOf.find(use.property); found != keyOf.end()) use.property = found->second;
    ReferByKey(category.categories, keyOf);
  }
}

}  // namespace

void GiveKeys(CatalogDef& catalog) {
  const PropertyNames names(catalog.properties);
  std::unordered_set<std::string> taken;
  std::vector<std::optional<std::string>> recovered(catalog.properties.size());
  // Collects existing and recovered keys first, so that no name chosen below takes one belonging
  // to a later property.
  for (std::size_t i = 0; i < catalog.properties.size(); ++i) {
    const PropertyDef& property = catalog.properties[i];
    if (property.key) {
      taken.insert(*property.key);
    } else if (property.id) {
      recovered[i] = KeyDerivingId(*property.id, {&property.mapping.mappedName, &property.name});
      if (recovered[i]) taken.insert(*recovered[i]);
    }
  }
  std::unordered_map<std::string, std::string> keyOf;  // by the id the uses refer by
  for (std::size_t i = 0; i < catalog.properties.size(); ++i) {
    PropertyDef& property = catalog.properties[i];
    if (property.key || !property.id) continue;
    std::string key = recovered[i] ? *recovered[i] : names[i];
    // Recovered keys are in `taken` already and must skip this test. If another property recovered
    // "Length" from its mapped name, one merely named "Length" with id "p1" becomes "Length [p1]".
    if (!recovered[i] && !taken.insert(key).second) {
      key += " [" + *property.id + "]";
      taken.insert(key);
    }
    keyOf.emplace(*property.id, key);
    property.key = std::move(key);
  }
  for (DisciplineDef& discipline : catalog.disciplines) ReferByKey(discipline.categories, keyOf);
  ReferByKey(catalog.unplaced, keyOf);
}

}  // namespace pevo::catalog::authoring
