#pragma once
// The parameter-type names a property may carry (the names the catalogue
// readers translate into parameter-type identities).

#include <string_view>

namespace pevo::catalog::authoring {

// The parameter type of value-list properties, the only ones whose values a
// category can narrow.
inline constexpr std::string_view kValueListType = "ValueList";

// True when `name` is one of the nineteen parameter-type names, spelled
// exactly.
bool IsParameterTypeName(std::string_view name);

}  // namespace pevo::catalog::authoring
