/*
 * Turns the codes and keys in a catalogue into identifiers by hashing a JSON array that spells out
 * each item's path. One walk over disciplines, nested categories and properties serves both
 * directions, filling in missing ids or removing those that can be derived again. The first
 * element of each array names the kind of item, so equal codes of different kinds still hash
 * differently.
 */
#include "tools/pevo-catalog/authoring/DerivedIds.h"

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/authoring/NameBasedUuid.h"

namespace pevo::catalog::authoring {
namespace {

using nlohmann::json;

// The compact JSON text is what gets hashed, and its quotes and commas keep codes apart:
// ["discipline","A","B"] differs from ["discipline","A,B"].
std::string IdOfPath(const json& path) { return NameBasedUuid(AuthoringNamespace(), path.dump()); }

enum class IdAction { kAssign, kDrop };

// Gives `id` the identifier of `path` (kAssign, when it has none) or drops
// it when it equals that identifier (kDrop).
void Apply(IdAction action, std::optional<std::string>& id, const json& path) {
  const std::string derived = IdOfPath(path);
  if (action == IdAction::kAssign && !id) {
    id = derived;
  } else if (action == IdAction::kDrop && id == derived) {
    id.reset();
  }
}

void VisitCategories(IdAction action, std::vector<CategoryDef>& categories, const json& parentPath) {
  for (CategoryDef& category : categories) {
    json path = parentPath;
    json childrenPath;
    if (category.code) {
      path.push_back(*category.code);
      childrenPath = path;
      Apply(action, category.id, path);
    } else {
      // Without a code nothing can be derived, so the id must already be present, and descendants
      // hang from it.
      childrenPath = json::array({"category", *category.id});
    }
    VisitCategories(action, category.categories, childrenPath);
  }
}

void Visit(IdAction action, CatalogDef& catalog) {
  for (DisciplineDef& discipline : catalog.disciplines) {
    const json path = json::array({"discipline", discipline.code});
    Apply(action, discipline.id, path);
    VisitCategories(action, discipline.categories, path);
  }
  for (PropertyDef& property : catalog.properties) {
    if (property.key) {
      Apply(action, property.id, json::array({"property", *property.key}));
    }
  }
}

}  // namespace

void AssignDerivedIds(CatalogDef& catalog) { Visit(IdAction::kAssign, catalog); }

void DropDerivableIds(CatalogDef& catalog) { Visit(IdAction::kDrop, catalog); }

std::string MappingRecordId(const std::string& objectId) { return IdOfPath(json::array({"mapping", objectId})); }

std::string ValueMappingRecordId(const std::string& propertyId, std::int16_t number) {
  return IdOfPath(json::array({"mapping", propertyId, number}));
}

std::string UnitRecordId(const std::string& text) { return IdOfPath(json::array({"unit", text})); }

}  // namespace pevo::catalog::authoring
