#pragma once
// The keys that a benchmark of one operation cycles through: drawn evenly
// from the whole catalogue, about one in five naming nothing (a miss), in a
// seeded random order.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/queries/CatalogModel.h"
#include "bench/queries/Operation.h"

namespace pevo::bench {

struct QueryKey {
  std::wstring text;           // the key given to the operation
  int valueNumber = -1;        // GetStandardCodeByPropertyGuid's value number
  std::size_t target;          // model index of what the key names, or kMiss
  std::wstring answer;         // the standard code that a code lookup answers
  std::size_t categories = 0;  // categories in the answer
};

// Keys of an operation; the operations without a key get one empty key.
std::vector<QueryKey> MakeKeys(const CatalogModel& model, Operation operation, std::uint64_t seed);

}  // namespace pevo::bench
