// Search normalization with utf8proc's Unicode tables.

#include <utf8proc.h>

#include <cstddef>
#include <vector>

#include "platform/dral/Utf8Step.h"
#include "tools/pevo-catalog/search/NormalizedTextBuilder.h"
#include "tools/pevo-catalog/search/SearchNormalization.h"

namespace pevo::catalog::search {
namespace {

// NFKD, full case folding, marks and default-ignorable characters removed.
constexpr auto kFolding = static_cast<utf8proc_option_t>(UTF8PROC_DECOMPOSE | UTF8PROC_COMPAT | UTF8PROC_CASEFOLD |
                                                         UTF8PROC_STRIPMARK | UTF8PROC_IGNORE);

bool IsWordCharacter(utf8proc_int32_t codePoint) {
  switch (utf8proc_category(codePoint)) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_ND:
    case UTF8PROC_CATEGORY_NL:
    case UTF8PROC_CATEGORY_NO: return true;
    default: return false;
  }
}

// Characters of the scripts that write no spaces between words (Han
// ideographs, hiragana, katakana): each is a word of its own, so that a
// query finds them anywhere in a text.
bool IsWordOfItsOwn(utf8proc_int32_t codePoint) {
  return (codePoint >= 0x3040 && codePoint <= 0x30FF) ||  // hiragana, katakana
         (codePoint >= 0x3400 && codePoint <= 0x4DBF) ||  // CJK extension A
         (codePoint >= 0x4E00 && codePoint <= 0x9FFF) ||  // CJK unified ideographs
         (codePoint >= 0xF900 && codePoint <= 0xFAFF) ||  // CJK compatibility ideographs
         (codePoint >= 0x20000 && codePoint <= 0x3FFFF);  // CJK extensions B and beyond
}

}  // namespace

std::string NormalizeForSearch(std::string_view utf8) {
  NormalizedTextBuilder text;
  std::vector<utf8proc_int32_t> folded(32);
  std::size_t at = 0;
  while (at < utf8.size()) {
    if (static_cast<unsigned char>(utf8[at]) < 0x80) {  // the common case, without the tables
      text.AppendAscii(utf8[at++]);
      continue;
    }
    const dral::Utf8Step step = dral::NextUtf8(utf8.substr(at));
    at += step.length;
    if (!step.wellFormed) {  // not UTF-8: the bytes separate words
      text.Separate();
      continue;
    }
    const auto codePoint = static_cast<utf8proc_int32_t>(step.codePoint);
    // Each character is folded on its own: the canonical reordering that
    // NFKD does across characters moves only marks, which are removed.
    utf8proc_ssize_t count = 0;
    while ((count = utf8proc_decompose_char(codePoint, folded.data(), static_cast<utf8proc_ssize_t>(folded.size()),
                                            kFolding, nullptr)) > static_cast<utf8proc_ssize_t>(folded.size()))
      folded.resize(static_cast<std::size_t>(count));
    if (count < 0) {  // a code point that utf8proc refuses
      text.Separate();
      continue;
    }
    for (utf8proc_ssize_t i = 0; i < count; ++i) {
      const utf8proc_int32_t character = folded[static_cast<std::size_t>(i)];
      if (!IsWordCharacter(character)) {
        text.Separate();
        continue;
      }
      utf8proc_uint8_t encoded[4];
      const utf8proc_ssize_t length = utf8proc_encode_char(character, encoded);
      const bool ownWord = IsWordOfItsOwn(character);
      if (ownWord) text.Separate();
      text.AppendWordCharacter(
          std::string_view(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(length)));
      if (ownWord) text.Separate();
    }
  }
  return text.Take();
}

bool NormalizationFoldsUnicode() { return true; }

std::string NormalizationVersion() { return std::string("utf8proc ") + utf8proc_version(); }

}  // namespace pevo::catalog::search
