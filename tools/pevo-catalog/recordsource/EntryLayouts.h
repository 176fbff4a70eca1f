#pragma once
// The two byte-array attributes made of fixed-size entries: the property
// entries of a category (CAT 1605, 248 bytes each) and the enumeration
// entries of a property (PRT 1604, 258 bytes each). A source writes them as
// an array of entry objects; this is the one place that knows their layout.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/recordsource/SourcePlace.h"

namespace pevo::catalog {

struct EntryLayout;

// The entry layout of an attribute of a record class, or null when its
// bytes have none.
const EntryLayout* FindEntryLayout(std::string_view recordClass, short attribute);

// The bytes of an array of entry objects; refuses a malformed entry,
// naming its place.
std::vector<std::uint8_t> EncodeEntries(const EntryLayout& layout, const nlohmann::json& entries,
                                        const SourcePlace& place);

// The array of entry objects that encodes to exactly these bytes, or
// nothing when there is none (a length that is no multiple of the entry
// size, a text that is not UTF-8 or has bytes after its NUL, ...).
std::optional<nlohmann::json> DecodeEntries(const EntryLayout& layout,
                                            std::span<const std::uint8_t> bytes);

}  // namespace pevo::catalog
