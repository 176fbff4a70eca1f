#pragma once
// Runs one query operation through the library's query service.

#include "interface/IPevoCategoryInfoUtils.h"
#include "tools/pevo-catalog/query/HumanOutput.h"
#include "tools/pevo-catalog/query/QueryAnswer.h"

namespace pevo::catalog {

// Calls the operation that the request names, with its key converted from
// UTF-8, and returns what it gave.
QueryAnswer RunQuery(IPevoCategoryInfoUtils& service, const QueryRequest& request);

// What the form for a person shows beside a found answer, through further
// operations of the service: the unit table for a category or property,
// the order numbers of a discipline's categories from the discipline list
// (GetDisciplineInfo leaves them at 0). Left empty where such an operation
// fails: the answer is then printed without it.
AnswerSurroundings ReadSurroundings(IPevoCategoryInfoUtils& service, const QueryAnswer& answer);

}  // namespace pevo::catalog
