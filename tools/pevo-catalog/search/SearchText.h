#pragma once
// The rule every front end of the search applies to a search text before
// it searches.

#include <string>

namespace pevo::catalog::search {

// Throws Failure (Usage) naming `query` when it holds no word (no letter or
// digit), which no entry could match.
void RequireSearchWords(const std::string& query);

}  // namespace pevo::catalog::search
