#pragma once
// A small seeded generator (splitmix64) whose sequence is the same on every
// platform and standard library, so that a catalogue generated from a seed
// is the same everywhere.

#include <cstddef>
#include <cstdint>

namespace pevo::bench {

class Rng {
public:
  explicit Rng(std::uint64_t seed) : m_state(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in [lo, hi].
  int Between(int lo, int hi) {
    const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
    return lo + static_cast<int>(Next() % span);
  }

  // Uniform in [0, count).
  std::size_t Index(std::size_t count) { return static_cast<std::size_t>(Next() % count); }

  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

  bool Chance(double probability) { return Unit() < probability; }

private:
  std::uint64_t m_state;
};

}  // namespace pevo::bench
