#pragma once
// The property entries of a category (its entry attribute, laid out as
// schema/EntryLayouts.h says): which property the category lists, the
// values it allows of a value list, and the four flags the category gives
// the property.

#include <array>
#include <span>
#include <vector>

#include "schema/EntryLayouts.h"

namespace pevo {

struct CategoryPropertyEntry {
  // The property's object id, 8-bit text, terminated.
  std::array<char, schema::categoryentry::kPropertyId.width + 1> propertyId{};
  // The allowed values, in text order, duplicates kept.
  std::vector<short> allowedValues;
  bool instance = false;
  bool visible = false;
  bool editable = false;
  bool basic = false;
};

// Decodes one entry of schema::kCategoryPropertyEntry.size bytes into
// decoded, whose vector of allowed values is reused: a read decodes a
// million entries into one.
void DecodeCategoryPropertyEntry(std::span<const unsigned char> entry, CategoryPropertyEntry& decoded);

}  // namespace pevo
