/*
 * Scans a text from front to back, skipping eight ASCII bytes at once and decoding any other
 * character singly, up to the first malformed one.
 */
#include "tools/pevo-catalog/WellFormedUtf8.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/dral/Utf8Step.h"

namespace pevo::catalog {

bool IsWellFormedUtf8(std::string_view text) {
  constexpr std::size_t kWord = 8;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text.size() - at >= kWord) {
      std::uint64_t word = 0;
      // Copied, since the text need not be aligned for a 64-bit read.
      std::memcpy(&word, text.data() + at, kWord);
      if ((word & 0x8080808080808080u) == 0) {
        at += kWord;
        continue;
      }
    }
    const dral::Utf8Step step = dral::NextUtf8(text.substr(at));
    if (!step.wellFormed) return false;
    at += step.length;
  }
  return true;
}

}  // namespace pevo::catalog
