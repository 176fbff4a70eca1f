/*
 * Refuses a search text whose normalized form is empty: "+-/" folds to "" and throws, "a+" folds
 * to "a" and passes.
 */
#include "tools/pevo-catalog/search/SearchText.h"

#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/search/SearchNormalization.h"

namespace pevo::catalog::search {

void RequireSearchWords(const std::string& query) {
  if (NormalizeForSearch(query).empty())
    throw Failure(FailureKind::Usage, "the search text \"" + query + "\" holds no word (no letter or digit)");
}

}  // namespace pevo::catalog::search
