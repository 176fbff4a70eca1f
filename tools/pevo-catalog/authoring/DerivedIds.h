#pragma once
// Identifiers derived from an item's path, for items written without one,
// and for the mapping and unit records the authoring source writes. The same
// path always gives the same identifier, so rebuilding a source keeps every
// identifier, and changing one item leaves the others' alone.
//
// Paths: a discipline's is its code; a category's is its parent's path and
// its own code (a category without a code starts a new path at its id); a
// property's is its key.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"

namespace pevo::catalog::authoring {

// Gives every discipline, category and property written without an id the
// one derived from its path.
void AssignDerivedIds(CatalogDef& catalog);

// Drops every id that equals the one derived from its item's path, so that
// writing the catalogue back leaves out what would be derived again. All
// ids must be present.
void DropDerivableIds(CatalogDef& catalog);

// The id that the path of each category of `categories` derives, by
// category, for those among the disciplines' categories that have a code
// (whatever id they hold). The ids of categories without a code must be
// present: their sub-categories' paths start at them.
std::unordered_map<const CategoryDef*, std::string> DerivedCategoryIds(
    const CatalogDef& catalog, const std::unordered_set<const CategoryDef*>& categories);

// The id that a property written with key `key` and no id gets.
std::string DerivedPropertyId(const std::string& key);

// The object id of the mapping record of the item with id `objectId`.
std::string MappingRecordId(const std::string& objectId);

// The object id of the mapping record of value `number` of a property.
std::string ValueMappingRecordId(const std::string& propertyId, std::int16_t number);

// The object id of the unit record of unit `text`.
std::string UnitRecordId(const std::string& text);

}  // namespace pevo::catalog::authoring
