#pragma once
// The 248-byte property entries of a category (attribute 1605 of "CAT"):
// which property the category lists, the values it allows of a value list,
// and the four flags the category gives the property.

#include <array>
#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "interface/IPevoPropertyInfo.h"

namespace pevo {

struct CategoryPropertyEntry {
  static constexpr std::size_t kSize = 248;
  static constexpr std::size_t kIdWidth = 40;
  static constexpr std::size_t kAllowedWidth = 200;

  // The property's object id, 8-bit text, terminated.
  std::array<char, kIdWidth + 1> propertyId{};
  // The allowed values, in text order, duplicates kept.
  std::vector<short> allowedValues;
  bool instance = false;
  bool visible = false;
  bool editable = false;
  bool basic = false;
};

// Decodes one entry of kSize bytes.
CategoryPropertyEntry DecodeCategoryPropertyEntry(std::span<const unsigned char> entry);

// The items of an allowed-values text. Items are separated by ';' (empty
// items are skipped) and read as strtol reads base 10: leading white space,
// one sign, digits up to the first non-digit. An item with no digit there or
// outside the 32-bit range is no item. Each item keeps its low 16 bits.
std::vector<short> ParseAllowedValues(std::string_view text);

// Narrows the enumeration of a value-list property to the allowed values,
// when there are fewer of them (duplicates counted) than enumeration
// entries and at least one of them is in the enumeration; otherwise leaves
// it whole. The reader narrows the enumeration before it hands it to the
// property, which gives it back only as a copy.
void NarrowValueList(const IPevoPropertyInfo& property, std::map<int, std::wstring>& enumeration,
                     const std::vector<short>& allowedValues);

}  // namespace pevo
