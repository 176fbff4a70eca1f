#pragma once
// lint's two outputs: lines for a person (and for editors, which read the
// FILE:LINE:COLUMN start) and one JSON object for CI.

#include <ostream>

#include "tools/pevo-catalog/lint/LintEngine.h"

namespace pevo::catalog {

// One line per problem, "NAME:LINE:COLUMN: error: MESSAGE [CODE/PATH]
// (/json/pointer)" as ProblemLine writes it, then, where more
// were found than kept, "NAME: N more problems not shown", then a summary
// line "NAME: 2 errors, 1 warning" or "NAME: no problems".
void PrintLintLines(const LintResult& result, std::ostream& out);

// {"source", "errors", "warnings", "omitted", "diagnostics": [{"severity", "message",
// "pointer", "line", "column", "record", "codePath"}, ...]}, indented by
// two spaces; line, column, record and code path are null where not known.
void PrintLintJson(const LintResult& result, std::ostream& out);

}  // namespace pevo::catalog
