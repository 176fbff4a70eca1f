#pragma once
// Whether bytes are UTF-8 as RFC 3629 defines it: every character in its
// shortest form, none a surrogate, none past U+10FFFF, none cut short.

#include <cstddef>
#include <string_view>

namespace pevo::catalog {

// The length of the well-formed UTF-8 sequence that starts at `at` (1 for
// an ASCII byte, 2 to 4 for others), or 0 when the bytes there begin none.
// `at` must be inside `text`.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// True when the whole of `text` is well-formed UTF-8. Runs of ASCII, the
// common case, are tested eight bytes at a time.
bool IsWellFormedUtf8(std::string_view text);

}  // namespace pevo::catalog
