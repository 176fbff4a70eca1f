#pragma once
// Text conversions between UTF-8, UTF-16 and wide strings. wchar_t is 16 bits
// (UTF-16) on Windows and 32 bits (code points) elsewhere; these functions
// hide the difference.

#include <string>
#include <string_view>

#include "platform/dral/DralExport.h"

namespace dral {

class DRAL_API StringUtil {
public:
  // Decodes NUL-terminated UTF-8; each maximal invalid subpart becomes one
  // U+FFFD. A null pointer gives the empty string.
  static std::wstring ToWString(const char* utf8);
  // The same for a bounded UTF-8 text (which may hold no NUL).
  static std::wstring ToWString(std::string_view utf8);

  // Encodes a wide string as UTF-8. An unpaired surrogate or a value above
  // U+10FFFF becomes U+FFFD.
  static std::string ToUtf8(std::wstring_view text);

  // A path's bytes as a wide string, and back, so that every path the
  // system can name survives the trip through the library's wide paths
  // (POSIX paths are bytes, most often but not always UTF-8). UTF-8 decodes
  // as in ToWString, except that each byte of an undecodable sequence
  // becomes the lone surrogate U+DC00 + byte (U+DC80..U+DCFF), which
  // PathBytesFromWide turns back into that byte; so for any bytes b,
  // PathBytesFromWide(WideFromPathBytes(b)) == b. Other characters that
  // UTF-8 cannot encode become U+FFFD, as in ToUtf8.
  static std::wstring WideFromPathBytes(std::string_view bytes);
  static std::string PathBytesFromWide(std::wstring_view path);

  // Decodes UTF-16 code units into a wide string. With 32-bit wchar_t,
  // surrogate pairs become one character and an unpaired surrogate is kept
  // as its code unit, so that every UTF-16 text survives a round trip.
  static std::wstring FromUtf16(std::u16string_view utf16);
  // Encodes a wide string as UTF-16; the inverse of FromUtf16. With 32-bit
  // wchar_t a value above U+10FFFF becomes U+FFFD.
  static std::u16string ToUtf16(std::wstring_view text);
};

}  // namespace dral
