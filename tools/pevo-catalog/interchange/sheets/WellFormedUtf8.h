#pragma once
// Whether bytes are UTF-8 as RFC 3629 defines it.

#include <string_view>

namespace pevo::catalog::interchange {

// True when `text` is well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF, no sequence cut short.
bool IsWellFormedUtf8(std::string_view text);

}  // namespace pevo::catalog::interchange
