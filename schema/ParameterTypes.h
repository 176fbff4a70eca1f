#pragma once
// The parameter types a property may carry: the name a property record
// stores (attribute 1518 of "PRT"), the platform's identity of the type, and
// the display-type number that the property record reports for it.

#include <span>
#include <string_view>

#include "platform/dral/UniIdentity.h"

namespace pevo::schema {

// The parameter type of value-list properties, the only ones whose values a
// category narrows, and its display type.
inline constexpr std::string_view kValueListType = "ValueList";
inline constexpr short kValueListDisplayType = 16;

struct ParameterType {
  std::string_view name;
  const dral::UniIdentity& (*identity)();
  short displayType;
};

// The nineteen parameter types, "Invalid" first. Names and identities are
// distinct; display type 1 belongs to none, and "StandardCodeReference" and
// "Color" share 17.
std::span<const ParameterType> ParameterTypes();

// The type of that exact name (case and length count), or null.
const ParameterType* FindParameterType(std::string_view name);
const ParameterType* FindParameterType(std::wstring_view name);

// The type of that identity, or null when it is none of the nineteen.
const ParameterType* FindParameterType(const dral::UniIdentity& identity);

// The name of the type of that identity; "Invalid" when it is none of the
// nineteen.
std::string_view ParameterTypeName(const dral::UniIdentity& identity);

}  // namespace pevo::schema
