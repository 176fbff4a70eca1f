#include "platform/qbase/format/TextCodec.h"

#include <algorithm>
#include <cstddef>
#include <cwchar>
#include <type_traits>

#include "platform/dral/StringUtil.h"

namespace qbase::format {
namespace {

// Writes code units as UTF-16LE at the end of out, in one resize.
template <typename Units>
void AppendUnits(ByteWriter& out, const Units& units) {
  std::vector<std::uint8_t>& bytes = out.bytes();
  const std::size_t at = bytes.size();
  bytes.resize(at + 2 * units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const auto unit = static_cast<std::uint16_t>(units[i]);
    bytes[at + 2 * i] = static_cast<std::uint8_t>(unit);
    bytes[at + 2 * i + 1] = static_cast<std::uint8_t>(unit >> 8);
  }
}

bool IsSurrogate(std::uint16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

}  // namespace

void AppendUtf16(ByteWriter& out, std::wstring_view text) {
#if WCHAR_MAX <= 0xFFFF
  AppendUnits(out, text);  // wchar_t is UTF-16 here: each one is a code unit
#else
  // Characters up to U+FFFF are their own code unit; only text with wider
  // ones needs the general conversion and its temporary string.
  const bool oneUnitEach = std::all_of(text.begin(), text.end(), [](wchar_t c) {
    return static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t> >(c)) <= 0xFFFF;
  });
  if (oneUnitEach)
    AppendUnits(out, text);
  else
    AppendUnits(out, dral::StringUtil::ToUtf16(text));
#endif
}

std::vector<std::uint8_t> Utf16Bytes(std::wstring_view text) {
  std::vector<std::uint8_t> bytes;
  AssignUtf16Bytes(text, bytes);
  return bytes;
}

std::vector<std::uint8_t> Utf16BytesOfUtf8(const char* utf8) {
  std::vector<std::uint8_t> bytes;
  AssignUtf16BytesOfUtf8(utf8, bytes);
  return bytes;
}

void AssignUtf16Bytes(std::wstring_view text, std::vector<std::uint8_t>& out) {
  ByteWriter writer;
  writer.bytes().swap(out);
  writer.bytes().clear();
  AppendUtf16(writer, text);
  writer.bytes().swap(out);
}

void AssignUtf16BytesOfUtf8(const char* utf8, std::vector<std::uint8_t>& out) {
  out.clear();
  if (utf8 == nullptr) return;
  const std::string_view text(utf8);
  // ASCII bytes are their own code units; other text takes the way through
  // a wide string, which replaces malformed sequences.
  if (!std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return AssignUtf16Bytes(dral::StringUtil::ToWString(text), out);
  ByteWriter writer;
  writer.bytes().swap(out);
  AppendUnits(writer, text);
  writer.bytes().swap(out);
}

std::wstring TextOfUtf16(Bytes utf16le) {
  std::wstring text;
  AppendTextOfUtf16(utf16le, text);
  return text;
}

void AppendTextOfUtf16(Bytes utf16le, std::wstring& out) {
  // Without surrogates (or where wchar_t is 16 bits wide) each unit is one
  // character; only surrogate pairs need joining by the general conversion.
  const std::size_t at = out.size();
  const std::size_t units = utf16le.size() / 2;
  out.resize(at + units);
  bool surrogates = false;
  for (std::size_t i = 0; i < units; ++i) {
    const std::uint16_t unit = LoadU16(utf16le.data() + 2 * i);
    surrogates = surrogates || IsSurrogate(unit);
    out[at + i] = static_cast<wchar_t>(unit);
  }
  if (!surrogates || sizeof(wchar_t) == 2) return;
  const std::wstring joined =
      dral::StringUtil::FromUtf16(std::u16string(out.begin() + static_cast<std::ptrdiff_t>(at), out.end()));
  out.replace(at, std::wstring::npos, joined);
}

bool HoldsNul(Bytes utf16le) {
  // Four units at a time: a word has a zero 16-bit lane exactly when
  // (w - 0x0001...) & ~w & 0x8000... is not zero.
  constexpr std::uint64_t kLows = 0x0001000100010001ull;
  constexpr std::uint64_t kHighs = 0x8000800080008000ull;
  std::size_t i = 0;
  for (; i + 8 <= utf16le.size(); i += 8) {
    const std::uint64_t word = LoadU64(utf16le.data() + i);
    if (((word - kLows) & ~word & kHighs) != 0) return true;
  }
  for (; i + 1 < utf16le.size(); i += 2)
    if (LoadU16(utf16le.data() + i) == 0) return true;
  return false;
}

}  // namespace qbase::format
