#pragma once
// A count with its noun in the right number, for text a person reads.

#include <cstddef>
#include <string>
#include <string_view>

namespace pevo::catalog {

// "1 category" or "3 categories" (and "0 categories"): `one` for a count
// of one, `many` for any other.
std::string Counted(std::size_t count, std::string_view one, std::string_view many);

}  // namespace pevo::catalog
