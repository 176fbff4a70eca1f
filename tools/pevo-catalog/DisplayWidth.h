#pragma once
// How wide a text shows: in a terminal, or in a spreadsheet's column.

#include <cstddef>
#include <string_view>

namespace pevo::catalog {

// The columns a UTF-8 text takes on a terminal: one per character, two for
// a wide one (the East Asian wide and fullwidth ranges: Hangul, CJK, kana,
// fullwidth forms), none for a combining mark (U+0300 to U+036F). A
// malformed byte or a character cut short takes one column.
std::size_t DisplayColumns(std::string_view text);

}  // namespace pevo::catalog
