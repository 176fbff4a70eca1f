#pragma once
// Stepping through UTF-8 one character at a time: the one decoder of UTF-8
// that the library and the tool share, so that every place that reads
// UTF-8 agrees on what a character is and on what replaces bytes that are
// not one.

#include <cstddef>
#include <string_view>

#include "platform/dral/DralExport.h"

namespace dral {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// One character read from the start of a byte range.
struct Utf8Step {
  char32_t codePoint = kReplacementCharacter;  // U+FFFD where the bytes are not well formed
  std::size_t length = 0;                      // bytes taken: 1 to 4, 0 only for an empty range
  bool wellFormed = false;
};

// Reads the character at the start of `bytes`. A well-formed sequence (RFC
// 3629: its shortest form, no surrogate, nothing past U+10FFFF) gives its
// code point and length. Anything else gives U+FFFD and takes the maximal
// subpart: the longest start of a well-formed sequence there, at least one
// byte (the Unicode recommendation that StringUtil::ToWString follows). So
// `E4 B8` is one replacement of two bytes, `C0 80` two of one byte each
// (C0 begins no sequence), `ED A0 80` three (a surrogate's second byte
// cannot follow ED), and a lead byte cut off by the end takes what is left
// of its sequence. Never reads outside `bytes`; an empty range gives length 0.
DRAL_API Utf8Step NextUtf8(std::string_view bytes) noexcept;

}  // namespace dral
