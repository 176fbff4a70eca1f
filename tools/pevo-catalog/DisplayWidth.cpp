#include "tools/pevo-catalog/DisplayWidth.h"

#include "platform/dral/Utf8Step.h"

namespace pevo::catalog {
namespace {

// True for the code points that a terminal shows two columns wide: the
// East Asian wide and fullwidth ranges (Hangul, CJK, kana, fullwidth forms).
bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

std::size_t DisplayColumns(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const dral::Utf8Step step = dral::NextUtf8(text.substr(i));  // U+FFFD, one column, for bytes not UTF-8
    const char32_t c = step.codePoint;
    i += step.length;
    if (c >= 0x0300 && c <= 0x036F) continue;
    width += IsWide(c) ? 2u : 1u;
  }
  return width;
}

}  // namespace pevo::catalog
