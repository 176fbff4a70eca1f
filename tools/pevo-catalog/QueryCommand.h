#pragma once
// A query command: one operation of the library's query service, reached
// as a host reaches it, its answer printed as JSON or for a person.

#include <ostream>

#include "tools/pevo-catalog/Invocation.h"

namespace pevo::catalog {

// Returns 0 when the operation returned true, 1 when false, 2 when there is
// no catalogue where the settings point.
int RunQueryCommand(const Invocation& invocation, std::ostream& out, std::ostream& err);

}  // namespace pevo::catalog
