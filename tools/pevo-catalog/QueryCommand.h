#pragma once
// A query command: one operation of the library's query service, reached
// as a host reaches it, its answer printed as JSON or for a person.

#include <ostream>

#include "tools/pevo-catalog/Invocation.h"

namespace pevo::catalog {

// Returns 0 when the operation returned true; on false, by the library's
// reason (PevoLastStatus.h), printed on err: 1 when nothing matched the key,
// 2 when there is no catalogue where the settings point or the argument can
// name nothing, 4 when the catalogue is unreadable, damaged or being
// replaced, 3 when the factory gave no record.
int RunQueryCommand(const Invocation& invocation, std::ostream& out, std::ostream& err);

}  // namespace pevo::catalog
