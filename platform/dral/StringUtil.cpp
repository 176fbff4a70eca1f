#include "platform/dral/StringUtil.h"

#include <cstdint>
#include <cstring>

#include "platform/dral/Utf8Step.h"

namespace dral {
namespace {

constexpr char32_t kReplacement = kReplacementCharacter;
constexpr bool kWide16 = sizeof(wchar_t) == 2;

void AppendCodePoint(std::wstring& out, char32_t cp) {
  // With 16-bit wchar_t, U+1F600 leaves 0xF600 after the subtraction and becomes the pair D83D
  // DE00.
  if (kWide16 && cp > 0xFFFF) {
    cp -= 0x10000;
    out += static_cast<wchar_t>(0xD800 + (cp >> 10));
    out += static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
  } else {
    out += static_cast<wchar_t>(cp);
  }
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // Three-byte form: U+20AC gives E2 82 AC.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

// What becomes of bytes that are not UTF-8, and of wide characters that
// UTF-8 cannot encode: replaced by U+FFFD (texts), or kept by escaping each
// byte as a lone surrogate U+DC80..U+DCFF and back (paths).
enum class Undecodable { Replace, Escape };

constexpr char32_t kEscapeBase = 0xDC00;

// The range starts at 0x80 because smaller bytes decode as ASCII and are never escaped.
bool IsEscapedByte(char32_t cp) { return cp >= kEscapeBase + 0x80 && cp <= kEscapeBase + 0xFF; }

// Each maximal subpart that NextUtf8 steps over becomes one U+FFFD or,
// escaped, one lone surrogate per byte.
std::wstring DecodeUtf8(std::string_view utf8, Undecodable undecodable) {
  std::wstring out;
  out.reserve(utf8.size());
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  const auto invalid = [&](std::size_t begin, std::size_t end) {
    if (undecodable == Undecodable::Replace) {
      AppendCodePoint(out, kReplacement);
    } else {
      for (std::size_t k = begin; k < end; ++k) AppendCodePoint(out, kEscapeBase + p[k]);
    }
  };
  std::size_t i = 0;
  while (i < n) {
    if (p[i] < 0x80) {  // the common case, without a step
      out += static_cast<wchar_t>(p[i++]);
      continue;
    }
    const Utf8Step step = NextUtf8(utf8.substr(i));
    if (step.wellFormed)
      AppendCodePoint(out, step.codePoint);
    else
      invalid(i, i + step.length);
    i += step.length;
  }
  return out;
}

std::string EncodeUtf8(std::wstring_view text, Undecodable undecodable) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto cp = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(text[i]));
    // Pairs are joined before the escape test below, because a real low half can lie in the escape
    // range: U+10080 is D800 DC80, and its second unit must not be written as the byte 80.
    if (kWide16 && cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size()) {
      const auto next = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(text[i + 1]));
      if (next >= 0xDC00 && next <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (next - 0xDC00);
        ++i;
      }
    }
    if (undecodable == Undecodable::Escape && IsEscapedByte(cp)) {
      out += static_cast<char>(cp - kEscapeBase);
      continue;
    }
    // Escaped bytes have already been written in Escape mode, so the surrogates that reach this
    // point have no encoding. In Replace mode that includes U+DC80..U+DCFF.
    if (IsSurrogate(cp) || cp > 0x10FFFF) cp = kReplacement;
    AppendUtf8(out, cp);
  }
  return out;
}

}  // namespace

std::wstring StringUtil::ToWString(const char* utf8) {
  // strlen must not be given a null pointer.
  if (utf8 == nullptr) return {};
  return ToWString(std::string_view(utf8, std::strlen(utf8)));
}

std::wstring StringUtil::ToWString(std::string_view utf8) { return DecodeUtf8(utf8, Undecodable::Replace); }

std::string StringUtil::ToUtf8(std::wstring_view text) { return EncodeUtf8(text, Undecodable::Replace); }

std::wstring StringUtil::WideFromPathBytes(std::string_view bytes) { return DecodeUtf8(bytes, Undecodable::Escape); }

std::string StringUtil::PathBytesFromWide(std::wstring_view path) { return EncodeUtf8(path, Undecodable::Escape); }

std::wstring StringUtil::FromUtf16(std::u16string_view utf16) {
  std::wstring out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t cp = utf16[i];
    // The pair is joined only when one wchar_t can hold the result; with 16-bit wchar_t every unit
    // is copied unchanged.
    if (!kWide16 && cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(utf16[i + 1]) - 0xDC00);
      ++i;
    }
    out += static_cast<wchar_t>(cp);
  }
  return out;
}

std::u16string StringUtil::ToUtf16(std::wstring_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (const wchar_t ch : text) {
    auto cp = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(ch));
    // Two UTF-16 units reach no further than U+10FFFF. Lone surrogates pass this test and are kept
    // as units, which the round trip with FromUtf16 needs.
    if (cp > 0x10FFFF) cp = kReplacement;
    if (cp > 0xFFFF) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

}  // namespace dral
