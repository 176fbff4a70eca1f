#pragma once
// Whether bytes are UTF-8 as RFC 3629 defines it: every character in its
// shortest form, none a surrogate, none past U+10FFFF, none cut short
// (each character read by dral::NextUtf8).

#include <string_view>

namespace pevo::catalog {

// True when the whole of `text` is well-formed UTF-8. Runs of ASCII, the
// common case, are tested eight bytes at a time.
bool IsWellFormedUtf8(std::string_view text);

}  // namespace pevo::catalog
