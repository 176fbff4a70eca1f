#pragma once
// The shared pool of properties that categories draw from: names, groups,
// parameter types, value lists of 2 to 40 values and the standard codes of
// the properties and of their values.

#include <cstddef>
#include <vector>

#include "bench/queries/CatalogModel.h"
#include "bench/queries/Rng.h"

namespace pevo::bench {

std::vector<PropertyData> GeneratePropertyPool(Rng& rng, std::size_t count, std::size_t unitCount);

}  // namespace pevo::bench
