#include "bench/queries/AllocationCounter.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace pevo::bench {

namespace {

thread_local AllocationTally t_tally;

void* Allocate(std::size_t size) noexcept {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block != nullptr) {
    const auto usable = static_cast<std::int64_t>(malloc_usable_size(block));
    t_tally.allocations += 1;
    t_tally.bytes += static_cast<std::uint64_t>(usable);
    t_tally.liveBytes += usable;
    if (t_tally.liveBytes > t_tally.peakBytes) t_tally.peakBytes = t_tally.liveBytes;
  }
  return block;
}

void Free(void* block) noexcept {
  if (block == nullptr) return;
  t_tally.liveBytes -= static_cast<std::int64_t>(malloc_usable_size(block));
  std::free(block);
}

}  // namespace

AllocationTally& ThreadTally() { return t_tally; }

void ResetPeak() { t_tally.peakBytes = t_tally.liveBytes; }

}  // namespace pevo::bench

void* operator new(std::size_t size) {
  void* block = pevo::bench::Allocate(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* operator new[](std::size_t size) { return ::operator new(size); }

void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return pevo::bench::Allocate(size); }

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return pevo::bench::Allocate(size); }

void operator delete(void* block) noexcept { pevo::bench::Free(block); }

void operator delete[](void* block) noexcept { pevo::bench::Free(block); }

void operator delete(void* block, std::size_t) noexcept { pevo::bench::Free(block); }

void operator delete[](void* block, std::size_t) noexcept { pevo::bench::Free(block); }

void operator delete(void* block, const std::nothrow_t&) noexcept { pevo::bench::Free(block); }

void operator delete[](void* block, const std::nothrow_t&) noexcept { pevo::bench::Free(block); }
