#pragma once
// A query answer printed for a person: trees of disciplines and categories,
// tables of properties and units.

#include <ostream>

#include "tools/pevo-catalog/QueryAnswer.h"

namespace pevo::catalog {

void PrintAnswer(const QueryAnswer& answer, std::ostream& out);

}  // namespace pevo::catalog
