/*
 * Matches the categories of two catalogues, picks out those whose ids were lost and warns at each
 * one's place in the newer catalogue. The advice is the same for all, so it is built once.
 */
#include "tools/pevo-catalog/lint/LostIdWarnings.h"

#include "tools/pevo-catalog/diff/DiffReport.h"
#include "tools/pevo-catalog/diff/ItemMatching.h"

namespace pevo::catalog {

void WarnOfLostIds(const IdBaseline& old, const authoring::CatalogDef& now, const std::string& sourceName,
                   Diagnostics& sink) {
  const CategoryMatching matching(old.catalog, now);
  const std::string advice = KeepIdsAdvice(sourceName, old.name);
  for (const LostCategoryId& lost : LostCategoryIds(matching.old, matching.now, matching.categories)) {
    // The newer code path comes before the older, but the older id before the newer.
    const LostId named{lost.now->codePath, lost.old->codePath, lost.old->category->id.value_or(""),
                       lost.now->category->id.value_or("")};
    sink.Warning(lost.now->category->place, LostIdWarning(named, old.name) + "; " + advice);
  }
}

}  // namespace pevo::catalog
