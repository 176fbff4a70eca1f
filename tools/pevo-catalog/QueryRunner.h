#pragma once
// Runs one query operation through the library's query service.

#include "interface/IPevoCategoryInfoUtils.h"
#include "tools/pevo-catalog/QueryAnswer.h"

namespace pevo::catalog {

// Calls the operation that the request names, with its key converted from
// UTF-8, and returns what it gave.
QueryAnswer RunQuery(IPevoCategoryInfoUtils& service, const QueryRequest& request);

}  // namespace pevo::catalog
