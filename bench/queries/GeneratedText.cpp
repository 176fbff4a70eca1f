/*
 * Makes the random and numbered texts of generated catalogues, drawing on the caller's generator,
 * so the texts follow from its state.
 */
#include "bench/queries/GeneratedText.h"

namespace pevo::bench {

std::wstring NewGuid(Rng& rng) {
  static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
  const std::uint64_t halves[2] = {rng.Next(), rng.Next()};
  std::wstring text;
  text.reserve(36);
  // Digits come from the low end of each half: digit 0 is the lowest four bits of the first, digit
  // 16 those of the second.
  for (int nibble = 0; nibble < 32; ++nibble) {
    if (nibble == 8 || nibble == 12 || nibble == 16 || nibble == 20) text.push_back(L'-');
    const auto half = halves[nibble / 16];
    text.push_back(kHex[(half >> (4 * (nibble % 16))) & 0xF]);
  }
  return text;
}

std::wstring Padded(std::size_t number, int width) {
  std::wstring digits = std::to_wstring(number);
  // Padded(7, 3) gives 007, while 12345 stays whole.
  if (digits.size() < static_cast<std::size_t>(width))
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), L'0');
  return digits;
}

std::wstring Pick(Rng& rng, std::span<const wchar_t* const> words) { return words[rng.Index(words.size())]; }

}  // namespace pevo::bench
