#pragma once
// Disciplines and their category trees, each of depth 3 to 6, with the
// categories' codes, names, mapped names and standard codes. Property lists
// are left empty (PropertyUseGenerator fills them).

#include <cstddef>

#include "bench/queries/CatalogModel.h"
#include "bench/queries/Rng.h"

namespace pevo::bench {

// Fills model.disciplines and model.categories with `categories` categories
// in all, in creation order (every parent before its children).
void GenerateCategoryTrees(Rng& rng, std::size_t categories, CatalogModel& model);

}  // namespace pevo::bench
