#pragma once
// The property entries of a category (its entry attribute, laid out as
// schema/EntryLayouts.h says): which property the category lists, the
// values it allows of a value list, and the four flags the category gives
// the property.

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "schema/EntryLayouts.h"

namespace pevo {

// A property's object id as an entry holds it: 8-bit text, terminated,
// zeros after it.
using EntryPropertyId = std::array<char, schema::categoryentry::kPropertyId.width + 1>;

struct EntryPropertyIdHash {
  std::size_t operator()(const EntryPropertyId& id) const {
    return std::hash<std::string_view>{}(std::string_view(id.data()));
  }
};

struct CategoryPropertyEntry {
  EntryPropertyId propertyId{};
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
