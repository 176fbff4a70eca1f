/*
 * Replaces the global allocation operators with malloc and free plus bookkeeping in a thread-local
 * tally. The new operators defined here end in Allocate and the delete operators in Free, so the
 * counting lives in one place. Only the throwing form turns a null block into std::bad_alloc; the
 * nothrow forms hand it on.
 */
#include "bench/queries/AllocationCounter.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace pevo::bench {

namespace {

thread_local AllocationTally t_tally;

void* Allocate(std::size_t size) noexcept {
  t_tally.allocations += 1;
  t_tally.bytes += size;
  // malloc(0) may return null, which would look like exhausted memory, so 0 bytes become 1; bytes
  // still grows by 0.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block != nullptr) {
    t_tally.live += static_cast<std::int64_t>(malloc_usable_size(block));
    t_tally.peak = std::max(t_tally.peak, t_tally.live);
  }
  return block;
}

void Free(void* block) noexcept {
  // The size has to be read before free gives the block up. Freeing a block that another thread
  // made can take live below zero, hence the signed type.
  if (block != nullptr) t_tally.live -= static_cast<std::int64_t>(malloc_usable_size(block));
  std::free(block);
}

}  // namespace

AllocationTally& ThreadTally() { return t_tally; }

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
