#pragma once
// The mutator of the targets that read store files: libFuzzer's own
// mutation, then, for most inputs, every checksum, the recorded sizes and
// the dictionary binding made to agree again, so that mutations reach the
// decoders behind the checksum checks instead of stopping at them. The rest
// stay as mutated, for the checksum checks themselves.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "tests/support/StoreReseal.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace qbase::fuzz {

// One input in this many is left unsealed.
inline constexpr unsigned kUnsealedShare = 8;

// Mutates an input of fileCount files (a DDQ first, then its QPDs) in place
// and reseals it; returns its new size.
inline std::size_t MutateAndReseal(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed,
                                   std::size_t fileCount) {
  size = LLVMFuzzerMutate(data, size, maxSize);
  if (seed % kUnsealedShare == 0) return size;
  const std::vector<std::span<std::uint8_t>> files = SplitInput(std::span<std::uint8_t>(data, size), fileCount);
  test::ResealCatalog(files.front(), std::span(files).subspan(1));
  return size;
}

}  // namespace qbase::fuzz
