#pragma once
// The fuzz input format, shared by the target and the corpus generator: a
// little-endian 32-bit length, that many bytes of a DDQ file, then the bytes
// of a QPD file.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qbase::fuzz {

struct FilePair {
  std::span<const std::uint8_t> ddq;
  std::span<const std::uint8_t> qpd;
};

inline FilePair SplitInput(std::span<const std::uint8_t> input) {
  if (input.size() < 4) return {{}, input};
  std::size_t length = static_cast<std::size_t>(input[0]) | (static_cast<std::size_t>(input[1]) << 8) |
                       (static_cast<std::size_t>(input[2]) << 16) | (static_cast<std::size_t>(input[3]) << 24);
  const std::span<const std::uint8_t> rest = input.subspan(4);
  length = length < rest.size() ? length : rest.size();
  return {rest.first(length), rest.subspan(length)};
}

inline std::vector<std::uint8_t> JoinInput(const std::vector<std::uint8_t>& ddq, const std::vector<std::uint8_t>& qpd) {
  std::vector<std::uint8_t> input;
  for (int i = 0; i < 4; ++i) input.push_back(static_cast<std::uint8_t>(ddq.size() >> (8 * i)));
  input.insert(input.end(), ddq.begin(), ddq.end());
  input.insert(input.end(), qpd.begin(), qpd.end());
  return input;
}

}  // namespace qbase::fuzz
