#pragma once
// The array form of the byte-array attributes made of fixed-size entries
// (schema/EntryLayouts.h): a source writes such an attribute as an array of
// objects, one per entry, with one member per field.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <nlohmann/json.hpp>

#include "schema/EntryLayouts.h"
#include "tools/pevo-catalog/recordsource/SourcePlace.h"

namespace pevo::catalog {

// The bytes of an array of entry objects; refuses a malformed entry,
// naming its place.
std::vector<std::uint8_t> EncodeEntries(const schema::EntryLayout& layout, const nlohmann::json& entries,
                                        const SourcePlace& place);

// The array of entry objects that encodes to exactly these bytes, or
// nothing when there is none (a length that is no multiple of the entry
// size, a text that is not UTF-8 or has bytes after its NUL, ...).
std::optional<nlohmann::json> DecodeEntries(const schema::EntryLayout& layout, std::span<const std::uint8_t> bytes);

}  // namespace pevo::catalog
