// Search normalization for a build without Unicode tables: ASCII is folded,
// every other byte is kept as part of a word.

#include "tools/pevo-catalog/search/NormalizedTextBuilder.h"
#include "tools/pevo-catalog/search/SearchNormalization.h"

namespace pevo::catalog::search {

std::string NormalizeForSearch(std::string_view utf8) {
  NormalizedTextBuilder text;
  for (const char byte : utf8) {
    const auto code = static_cast<unsigned char>(byte);
    if (code >= 'A' && code <= 'Z') {
      const char lowered = static_cast<char>(code - 'A' + 'a');
      text.AppendWordCharacter(std::string_view(&lowered, 1));
    } else if ((code >= 'a' && code <= 'z') || (code >= '0' && code <= '9') || code >= 0x80) {
      text.AppendWordCharacter(std::string_view(&byte, 1));
    } else {
      text.Separate();
    }
  }
  return text.Take();
}

bool NormalizationFoldsUnicode() { return false; }

}  // namespace pevo::catalog::search
