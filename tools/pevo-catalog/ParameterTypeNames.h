#pragma once
// Names of the platform's parameter-type identities.

#include <string>

#include "platform/dral/UniIdentity.h"

namespace pevo::catalog {

// The type name of the identity ("Length", "ValueList", ...), or "Invalid"
// when it is none of the nineteen.
std::string ParameterTypeName(const dral::UniIdentity& identity);

}  // namespace pevo::catalog
