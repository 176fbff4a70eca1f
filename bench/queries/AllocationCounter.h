#pragma once
// Counts the heap allocations of the calling thread. The benchmark program
// replaces the global operator new and delete (AllocationCounter.cpp) so
// that every allocation of the process, in the libraries too, is counted on
// the thread that makes it.

#include <cstdint>

namespace pevo::bench {

struct AllocationTally {
  std::uint64_t allocations = 0;
  std::uint64_t bytes = 0;      // usable bytes of the blocks allocated
  std::int64_t liveBytes = 0;   // allocated minus freed, on this thread
  std::int64_t peakBytes = 0;   // highest liveBytes since the last ResetPeak
};

// This thread's tally.
AllocationTally& ThreadTally();
// Starts a new peak at the current live bytes.
void ResetPeak();

}  // namespace pevo::bench
