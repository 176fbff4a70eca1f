#pragma once
// The store's two digests: CRC-32C, which guards file content against
// damage, and MurmurHash64A, which keys the indexes and makes the
// dictionary fingerprint.

#include <cstdint>

#include "platform/qbase/format/Bytes.h"

namespace qbase::format {

// CRC-32C (Castagnoli, reflected, initial and final xor 0xFFFFFFFF).
// Continues a running value: Crc32c(b, Crc32c(a)) == Crc32c(a + b).
// Uses the processor's CRC instruction where there is one.
std::uint32_t Crc32c(Bytes bytes, std::uint32_t crc = 0);

// The same by table lookups (slicing by 8), on any processor; Crc32c falls
// back on it, and the two agree on every input.
std::uint32_t Crc32cPortable(Bytes bytes, std::uint32_t crc = 0);

// MurmurHash64A of the bytes with the given seed, reading 8-byte blocks
// little-endian on every platform.
std::uint64_t Hash64(Bytes bytes, std::uint64_t seed);

}  // namespace qbase::format
