#pragma once
// The property lists of the categories: 5 to 30 properties each, drawn from
// the shared pool, with the category's flags and, for some value lists, the
// values the category allows.

#include "bench/queries/CatalogModel.h"
#include "bench/queries/Rng.h"

namespace pevo::bench {

void GeneratePropertyUses(Rng& rng, CatalogModel& model);

}  // namespace pevo::bench
