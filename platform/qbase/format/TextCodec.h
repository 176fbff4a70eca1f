#pragma once
// Store text: UTF-16 code units, little-endian, in the files; wide strings
// in memory (UTF-16 or code points, as wchar_t is 16 or 32 bits wide).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qbase/format/Bytes.h"

namespace qbase::format {

// The UTF-16LE bytes of a wide string.
std::vector<std::uint8_t> Utf16Bytes(std::wstring_view text);
// The UTF-16LE bytes of UTF-8 text (null: none), read as
// dral::StringUtil::ToWString reads it.
std::vector<std::uint8_t> Utf16BytesOfUtf8(const char* utf8);
// The same two into out, replacing what it held and keeping its capacity:
// a connection that looks up many ids keeps one buffer for them.
void AssignUtf16Bytes(std::wstring_view text, std::vector<std::uint8_t>& out);
void AssignUtf16BytesOfUtf8(const char* utf8, std::vector<std::uint8_t>& out);
// Appends the UTF-16LE bytes of a wide string.
void AppendUtf16(ByteWriter& out, std::wstring_view text);
// The wide string of UTF-16LE bytes (an even count).
std::wstring TextOfUtf16(Bytes utf16le);
// The same appended to out.
void AppendTextOfUtf16(Bytes utf16le, std::wstring& out);
// Whether UTF-16LE bytes hold the code unit U+0000.
bool HoldsNul(Bytes utf16le);

}  // namespace qbase::format
