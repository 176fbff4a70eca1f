// Search normalization for a build without Unicode tables: ASCII is folded,
// every other byte is kept as part of a word.

#include "tools/pevo-catalog/search/NormalizedTextBuilder.h"
#include "tools/pevo-catalog/search/SearchNormalization.h"

namespace pevo::catalog::search {

std::string NormalizeForSearch(std::string_view utf8) {
  NormalizedTextBuilder text;
  for (const char byte : utf8) {
    if (static_cast<unsigned char>(byte) < 0x80) {
      text.AppendAscii(byte);
    } else {
      text.AppendWordCharacter(std::string_view(&byte, 1));
    }
  }
  return text.Take();
}

bool NormalizationFoldsUnicode() { return false; }

}  // namespace pevo::catalog::search
