#pragma once
// The fuzz input format of the targets that read store files, shared by the
// targets and the corpus generator: for each file but the last a
// little-endian 32-bit length and that many bytes, then the bytes of the
// last file. The store target reads a DDQ and one QPD; the add-in target a
// DDQ and its three QPDs.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qbase::fuzz {

// The count files of an input; a length that runs past the end is cut
// short, and the files after it are empty. Byte is std::uint8_t or const
// std::uint8_t.
template <typename Byte>
std::vector<std::span<Byte>> SplitInput(std::span<Byte> input, std::size_t count) {
  std::vector<std::span<Byte>> files;
  for (std::size_t i = 0; i + 1 < count; ++i) {
    if (input.size() < 4) {
      files.emplace_back();
      continue;
    }
    std::size_t length = static_cast<std::size_t>(input[0]) | (static_cast<std::size_t>(input[1]) << 8) |
                         (static_cast<std::size_t>(input[2]) << 16) | (static_cast<std::size_t>(input[3]) << 24);
    input = input.subspan(4);
    length = length < input.size() ? length : input.size();
    files.push_back(input.first(length));
    input = input.subspan(length);
  }
  files.push_back(input);
  return files;
}

// The input that SplitInput splits into these files.
inline std::vector<std::uint8_t> JoinInput(const std::vector<std::vector<std::uint8_t>>& files) {
  std::vector<std::uint8_t> input;
  for (std::size_t f = 0; f < files.size(); ++f) {
    if (f + 1 < files.size())
      for (int i = 0; i < 4; ++i) input.push_back(static_cast<std::uint8_t>(files[f].size() >> (8 * i)));
    input.insert(input.end(), files[f].begin(), files[f].end());
  }
  return input;
}

}  // namespace qbase::fuzz
