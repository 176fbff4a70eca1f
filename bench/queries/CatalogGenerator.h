#pragma once
// Seeded, deterministic generation of a whole catalogue of a given number of
// categories: eight disciplines, their trees, a shared property pool, value
// lists, mapping data for every category, property and value, a unit table.

#include <cstddef>
#include <cstdint>

#include "bench/queries/CatalogModel.h"

namespace pevo::bench {

CatalogModel GenerateCatalog(std::size_t categories, std::uint64_t seed);

}  // namespace pevo::bench
