#pragma once
// The one form in which catalogue texts and search texts are compared: the
// text's words, folded so that case, diacritics and character width do not
// count, separated by single spaces.

#include <string>
#include <string_view>
#include <vector>

namespace pevo::catalog::search {

// Folds `utf8` for search: compatibility decomposition (NFKD: full-width
// "ＡＢ" is "AB", "ﬁ" is "fi"), full case folding ("ß" is "ss"), marks
// removed ("ä" is "a"), default-ignorable characters (soft hyphen, zero
// width joiner) dropped. Every run of characters that are neither letters
// nor numbers (Unicode categories L and N: spaces, punctuation, symbols)
// becomes one space, and none is left at either end, so the result is its
// words separated by single spaces ("" when it has none). A character of
// the scripts that write no spaces between words (Han ideographs U+3400 to
// U+4DBF, U+4E00 to U+9FFF, U+F900 to U+FAFF, U+20000 to U+3FFFF; hiragana
// and katakana, U+3040 to U+30FF) is a word of its own. A byte that is not
// part of valid UTF-8 separates words, as a symbol does.
//
// Where the build has no Unicode tables (the Windows cross build, see
// NormalizationFoldsUnicode) only ASCII is folded: ASCII letters are
// lowered, other ASCII characters that are not digits separate words, and
// every other byte is kept as it is, as a letter.
std::string NormalizeForSearch(std::string_view utf8);

// True when NormalizeForSearch folds all of Unicode as described; false in
// a build that folds only ASCII.
bool NormalizationFoldsUnicode();

// The words of a text that NormalizeForSearch returned: its pieces between
// single spaces, as views into `normalized`.
std::vector<std::string_view> SearchWords(std::string_view normalized);

}  // namespace pevo::catalog::search
