/*
 * Computes a SHA-1 digest from a padded copy of the whole input. Sha1 pads the message to full
 * 64-byte blocks and hands them in order to ProcessBlock, which updates the shared five-word
 * state; each block starts from the state the previous one left.
 */
#include "tools/pevo-catalog/authoring/Sha1.h"

#include <vector>

namespace pevo::catalog {
namespace {

// `bits` must be from 1 to 31, as a shift by 32 is undefined.
std::uint32_t RotateLeft(std::uint32_t value, int bits) { return (value << bits) | (value >> (32 - bits)); }

// Runs the compression function over one 64-byte block.
void ProcessBlock(const std::uint8_t* block, std::array<std::uint32_t, 5>& state) {
  std::array<std::uint32_t, 80> words{};
  // Bytes are joined most significant first, whatever the host's byte order. The casts come before
  // the shifts because a byte promoted to int could overflow at << 24.
  for (std::size_t i = 0; i < 16; ++i) {
    words[i] = static_cast<std::uint32_t>(block[4 * i]) << 24 | static_cast<std::uint32_t>(block[4 * i + 1]) << 16 |
               static_cast<std::uint32_t>(block[4 * i + 2]) << 8 | static_cast<std::uint32_t>(block[4 * i + 3]);
  }
  for (std::size_t i = 16; i < 80; ++i) {
    words[i] = RotateLeft(words[i - 3] ^ words[i - 8] ^ words[i - 14] ^ words[i - 16], 1);
  }
  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
  for (std::size_t i = 0; i < 80; ++i) {
    std::uint32_t mix = 0;
    std::uint32_t constant = 0;
    if (i < 20) {
      mix = (b & c) | (~b & d);
      constant = 0x5A827999;
    } else if (i < 40) {
      mix = b ^ c ^ d;
      constant = 0x6ED9EBA1;
    } else if (i < 60) {
      mix = (b & c) | (b & d) | (c & d);
      constant = 0x8F1BBCDC;
    } else {
      mix = b ^ c ^ d;
      constant = 0xCA62C1D6;
    }
    const std::uint32_t next = RotateLeft(a, 5) + mix + e + constant + words[i];
    e = d;
    d = c;
    c = RotateLeft(b, 30);
    b = a;
    a = next;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
}

}  // namespace

std::array<std::uint8_t, 20> Sha1(std::string_view data) {
  std::vector<std::uint8_t> message(data.begin(), data.end());
  // Taken before padding, which must not count towards the length.
  const std::uint64_t bitLength = static_cast<std::uint64_t>(message.size()) * 8;
  message.push_back(0x80);
  // "abc" has 4 bytes after the 0x80, gets 52 zeros to reach 56, and the 8 length bytes make 64. A
  // 56-byte input no longer fits and grows to 128.
  while (message.size() % 64 != 56) {
    message.push_back(0);
  }
  for (int shift = 56; shift >= 0; shift -= 8) {
    message.push_back(static_cast<std::uint8_t>(bitLength >> shift));
  }

  std::array<std::uint32_t, 5> state = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
  for (std::size_t offset = 0; offset < message.size(); offset += 64) {
    ProcessBlock(message.data() + offset, state);
  }

  std::array<std::uint8_t, 20> digest{};
  for (std::size_t i = 0; i < 20; ++i) {
    // Byte 5, for example, is state[1] >> 16, the second-highest byte of the second word.
    digest[i] = static_cast<std::uint8_t>(state[i / 4] >> (24 - 8 * (i % 4)));
  }
  return digest;
}

}  // namespace pevo::catalog
