#pragma once
// A query command: one operation of the library's query service, reached
// as a host reaches it, its answer printed as JSON or for a person.

#include <ostream>

#include "tools/pevo-catalog/ReadableCatalog.h"
#include "tools/pevo-catalog/ToolCommand.h"
#include "tools/pevo-catalog/query/QueryRequest.h"

namespace pevo::catalog {

// Runs the request on the catalogue that --catalog (else the library's
// settings) names; with `json`, prints one JSON object. Returns 0 when the
// operation returned true and 1 when nothing matched the key. Any other
// reason of a false answer (PevoLastStatus.h) is thrown as a Failure: Missing
// when there is no catalogue where the settings point, Usage when the
// argument can name nothing, Damaged when the catalogue is unreadable or
// damaged, Busy when it is being replaced, Internal when the factory gave
// no record.
// Without `json` the reads of one answer (the record, then what the form
// shows beside it) read one catalogue (OneCatalog.h).
int RunQueryCommand(const QueryRequest& request, bool json, const ToolRunContext& context);

// The catalogue that the queries read (ResolveQueryCatalog), required to
// be there; a source document named there is built into a temporary
// directory first (ReadableCatalog.h). The library is pointed at it.
ReadableCatalog QueryCatalog(const ToolRunContext& context);

// The request answered on `out` from the catalogue the library is set to
// (the location names it in failures, and is there), its hints on `err`;
// returns and throws as RunQueryCommand.
int AnswerQuery(const QueryRequest& request, bool json, const CatalogLocation& location, std::ostream& out,
                std::ostream& err);

}  // namespace pevo::catalog
