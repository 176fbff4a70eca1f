#pragma once
// The names the toolkit gives the storage types of the catalogues it
// writes. The store keeps a property's storage type as a bare 16-bit number
// and gives it no meaning; these names are the toolkit's alone, so every
// other number stays valid and is written and shown as its number.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pevo::catalog {

struct StorageTypeName {
  std::int16_t number;
  std::string_view name;      // as the authoring source and the sheets write it: "valueList"
  std::string_view readable;  // as a person reads it: "value list"
};

// The storage type that readers give a property record without one.
inline constexpr std::int16_t kReadersDefaultStorageType = 6;

// The name of `number`, or null when it has none.
const StorageTypeName* StorageTypeOfNumber(std::int16_t number);

// The number named `name` (exactly: case counts), or none.
std::optional<std::int16_t> StorageTypeNumberOf(std::string_view name);

// How a person reads `number`: "value list (5)" for a named one, "2" for
// any other.
std::string ReadableStorageType(std::int16_t number);

// The refusal of `typed`, a text that names no storage type: with the
// nearest name, if one is near, and the list of names.
std::string UnknownStorageTypeMessage(std::string_view typed);

}  // namespace pevo::catalog
