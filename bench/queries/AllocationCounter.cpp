#include "bench/queries/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace pevo::bench {

namespace {

thread_local AllocationTally t_tally;

void* Allocate(std::size_t size) noexcept {
  t_tally.allocations += 1;
  t_tally.bytes += size;
  return std::malloc(size == 0 ? 1 : size);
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

void operator delete(void* block) noexcept { std::free(block); }

void operator delete[](void* block) noexcept { std::free(block); }

void operator delete(void* block, std::size_t) noexcept { std::free(block); }

void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }

void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
