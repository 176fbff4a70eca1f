#pragma once
// Name-based UUIDs (RFC 4122 version 5: SHA-1 over a namespace and a name),
// the identifiers the authoring source derives for items given without one.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pevo::catalog {

// The 16 bytes of a UUID, in network order.
using UuidBytes = std::array<std::uint8_t, 16>;

// The version-5 UUID of `name` within `space`, in the lower-case text form
// "xxxxxxxx-xxxx-5xxx-yxxx-xxxxxxxxxxxx".
std::string NameBasedUuid(const UuidBytes& space, std::string_view name);

// The namespace of every identifier derived by the authoring source.
const UuidBytes& AuthoringNamespace();

}  // namespace pevo::catalog
