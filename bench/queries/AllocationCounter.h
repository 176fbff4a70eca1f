#pragma once
// Counts the heap allocations of the calling thread. The benchmark program
// replaces the global operator new (AllocationCounter.cpp) so that every
// allocation of the process, in the libraries too, is counted on the thread
// that makes it.

#include <cstdint>

namespace pevo::bench {

struct AllocationTally {
  std::uint64_t allocations = 0;
  std::uint64_t bytes = 0;  // bytes asked for
  // Bytes of the heap blocks this thread holds (as the allocator sizes
  // them, counted from the program's start, less those it freed), and the
  // most it held since peak was last set to live.
  std::int64_t live = 0;
  std::int64_t peak = 0;
};

// This thread's tally.
AllocationTally& ThreadTally();

}  // namespace pevo::bench
