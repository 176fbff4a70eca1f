#include "platform/qbase/format/Checksum.h"

#include <array>
#include <cstring>

namespace qbase::format {
namespace {

// Slicing-by-8 tables: table[k][b] is the CRC of byte b followed by k zero
// bytes, so eight input bytes fold in with eight lookups.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables MakeCrcTables() {
  CrcTables tables{};
  for (std::uint32_t b = 0; b < 256; ++b) {
    std::uint32_t crc = b;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0x82F63B78u & (0u - (crc & 1u)));
    tables[0][b] = crc;
  }
  for (std::size_t k = 1; k < 8; ++k)
    for (std::size_t b = 0; b < 256; ++b) tables[k][b] = (tables[k - 1][b] >> 8) ^ tables[0][tables[k - 1][b] & 0xFFu];
  return tables;
}

constexpr CrcTables kCrcTables = MakeCrcTables();

// Running a CRC state over zero bytes is linear in the state. A ZeroRun
// holds that map for a fixed run length as four byte tables, so that
// independent runs over consecutive blocks can be joined: the state after
// blocks A and B is ZeroRun(|B|)(state after A) ^ (state of B alone, from 0).
class ZeroRun {
public:
  constexpr explicit ZeroRun(std::size_t bytes) {
    // The map as a 32 x 32 bit matrix (column i: the image of bit i), for
    // one zero byte, raised to the power bytes by squaring.
    Matrix byte{};
    for (std::size_t i = 0; i < 32; ++i) {
      const std::uint32_t bit = 1u << i;
      byte[i] = (bit >> 8) ^ kCrcTables[0][bit & 0xFFu];
    }
    Matrix run{};
    for (std::size_t i = 0; i < 32; ++i) run[i] = 1u << i;
    for (std::size_t n = bytes; n > 0; n >>= 1) {
      if (n & 1) run = Compose(byte, run);
      byte = Compose(byte, byte);
    }
    for (std::size_t k = 0; k < 4; ++k)
      for (std::uint32_t b = 0; b < 256; ++b) m_tables[k][b] = Apply(run, b << (8 * k));
  }
  constexpr std::uint32_t operator()(std::uint32_t state) const {
    return m_tables[0][state & 0xFFu] ^ m_tables[1][(state >> 8) & 0xFFu] ^ m_tables[2][(state >> 16) & 0xFFu] ^
           m_tables[3][state >> 24];
  }

private:
  using Matrix = std::array<std::uint32_t, 32>;
  static constexpr std::uint32_t Apply(const Matrix& m, std::uint32_t v) {
    std::uint32_t out = 0;
    for (std::size_t i = 0; i < 32; ++i)
      if ((v >> i) & 1u) out ^= m[i];
    return out;
  }
  static constexpr Matrix Compose(const Matrix& outer, const Matrix& inner) {
    Matrix m{};
    for (std::size_t i = 0; i < 32; ++i) m[i] = Apply(outer, inner[i]);
    return m;
  }
  std::array<std::array<std::uint32_t, 256>, 4> m_tables{};
};

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The processor's CRC-32C instruction (SSE 4.2), eight bytes a step: the
// pages a query reads are checked with it where the processor has it.
//
// The instruction takes several cycles but can start one a cycle, so three
// blocks of a page are run side by side and joined (ZeroRun).
constexpr std::size_t kLane = 1360;  // three lanes: 4080 bytes of a 4 KiB page
constexpr ZeroRun kOneLane(kLane);
constexpr ZeroRun kTwoLanes(2 * kLane);

inline std::uint64_t Load64(const std::uint8_t* p) {
  std::uint64_t block = 0;
  std::memcpy(&block, p, 8);  // little-endian on x86-64
  return block;
}

__attribute__((target("sse4.2"))) std::uint32_t Crc32cInstruction(Bytes bytes, std::uint32_t crc) {
  std::uint64_t state = ~crc;
  const std::uint8_t* p = bytes.data();
  std::size_t n = bytes.size();
  for (; n >= 3 * kLane; p += 3 * kLane, n -= 3 * kLane) {
    std::uint64_t a = state;
    std::uint64_t b = 0;
    std::uint64_t c = 0;
    for (std::size_t i = 0; i < kLane; i += 8) {
      a = __builtin_ia32_crc32di(a, Load64(p + i));
      b = __builtin_ia32_crc32di(b, Load64(p + kLane + i));
      c = __builtin_ia32_crc32di(c, Load64(p + 2 * kLane + i));
    }
    state = kTwoLanes(static_cast<std::uint32_t>(a)) ^ kOneLane(static_cast<std::uint32_t>(b)) ^
            static_cast<std::uint32_t>(c);
  }
  for (; n >= 8; p += 8, n -= 8) state = __builtin_ia32_crc32di(state, Load64(p));
  auto low = static_cast<std::uint32_t>(state);
  while (n-- > 0) low = __builtin_ia32_crc32qi(low, *p++);
  return ~low;
}

bool HasCrcInstruction() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse4.2") != 0;
  }();
  return has;
}
#endif

}  // namespace

std::uint32_t Crc32c(Bytes bytes, std::uint32_t crc) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (HasCrcInstruction()) return Crc32cInstruction(bytes, crc);
#endif
  return Crc32cPortable(bytes, crc);
}

std::uint32_t Crc32cPortable(Bytes bytes, std::uint32_t crc) {
  crc = ~crc;
  const std::uint8_t* p = bytes.data();
  std::size_t n = bytes.size();
  while (n >= 8) {
    const std::uint32_t lo = LoadU32(p) ^ crc;
    const std::uint32_t hi = LoadU32(p + 4);
    crc = kCrcTables[7][lo & 0xFFu] ^ kCrcTables[6][(lo >> 8) & 0xFFu] ^ kCrcTables[5][(lo >> 16) & 0xFFu] ^
          kCrcTables[4][lo >> 24] ^ kCrcTables[3][hi & 0xFFu] ^ kCrcTables[2][(hi >> 8) & 0xFFu] ^
          kCrcTables[1][(hi >> 16) & 0xFFu] ^ kCrcTables[0][hi >> 24];
    p += 8;
    n -= 8;
  }
  while (n-- > 0) crc = (crc >> 8) ^ kCrcTables[0][(crc ^ *p++) & 0xFFu];
  return ~crc;
}

std::uint64_t Hash64(Bytes bytes, std::uint64_t seed) {
  constexpr std::uint64_t m = 0xC6A4A7935BD1E995ull;
  constexpr int r = 47;
  std::uint64_t h = seed ^ (bytes.size() * m);
  const std::uint8_t* p = bytes.data();
  std::size_t n = bytes.size();
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t k = LoadU64(p);
    k *= m;
    k ^= k >> r;
    k *= m;
    h ^= k;
    h *= m;
  }
  if (n > 0) {
    for (std::size_t i = n; i-- > 0;) h ^= static_cast<std::uint64_t>(p[i]) << (8 * i);
    h *= m;
  }
  h ^= h >> r;
  h *= m;
  h ^= h >> r;
  return h;
}

}  // namespace qbase::format
