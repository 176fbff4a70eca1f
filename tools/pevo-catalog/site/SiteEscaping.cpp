/*
 * Turns text into the forms that HTML, script strings and URLs need. The HTML and JSON functions
 * walk the text through ForEachCharacter, which splits it into ASCII bytes and longer sequences
 * and puts a replacement in place of damaged bytes; each supplies two callbacks that append to its
 * result. UrlComponent works on single bytes instead, because percent-encoding is defined on
 * bytes. The functions share no state, and each builds and returns a new string.
 */
#include "tools/pevo-catalog/site/SiteEscaping.h"

#include <cstddef>
#include <cstdint>

#include "platform/dral/Utf8Step.h"

namespace pevo::catalog::site {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Calls `ascii(c)` for each ASCII byte of `text` and `other(sequence)` for
// each well-formed multi-byte sequence, with U+FFFD for each maximal
// ill-formed subpart (dral::NextUtf8).
template <class Ascii, class Other>
void ForEachCharacter(std::string_view text, Ascii ascii, Other other) {
  // The position moves on by the length of the decoded step, so the loop relies on a step of at
  // least one byte for non-empty input; a length of zero would never end it.
  for (std::size_t at = 0; at < text.size();) {
    const dral::Utf8Step step = dral::NextUtf8(text.substr(at));
    // Tested before the length, because a damaged sequence can also be one byte long: a lone 0xFF
    // must become the replacement and not reach the ASCII callback.
    if (!step.wellFormed) {
      other(kReplacement);
    } else if (step.length == 1) {
      ascii(text[at]);
    } else {
      other(text.substr(at, step.length));
    }
    at += step.length;
  }
}

// One pass over the input, so the ampersands that the escapes bring in are not escaped again:
// "a<b" gives "a&lt;b". Text that already looks escaped is still treated as plain text, so "&lt;"
// gives "&amp;lt;" and shows as it was written.
std::string HtmlEscaped(std::string_view text) {
  std::string escaped;
  // A lower bound for ordinary text; the string grows further when characters are escaped.
  escaped.reserve(text.size());
  ForEachCharacter(
      text,
      [&](char c) {
        switch (c) {
          case '&': escaped += "&amp;"; break;
          case '<': escaped += "&lt;"; break;
          case '>': escaped += "&gt;"; break;
          case '"': escaped += "&quot;"; break;
          case '\'': escaped += "&#39;"; break;
          default: escaped += c;
        }
      },
      [&](std::string_view sequence) { escaped += sequence; });
  return escaped;
}

// Writes exactly four hex digits, the low 16 bits of the code. A code above 0xFFFF would lose its
// upper bits, as JSON needs a surrogate pair there; the callers here pass ASCII characters, 0x2028
// and 0x2029.
void AppendUnicodeEscape(std::string& out, unsigned code) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  // Takes four bits at a time from the highest down: for 0x2028 the shifts 12, 8, 4 and 0 give 2,
  // 0, 2 and 8.
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xF];
}

}  // namespace

std::string HtmlText(std::string_view text) { return HtmlEscaped(text); }

std::string HtmlAttribute(std::string_view text) { return HtmlEscaped(text); }

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  // Room for the text and its two quotes; escapes make the string grow beyond it.
  json.reserve(text.size() + 2);
  ForEachCharacter(
      text,
      [&](char c) {
        switch (c) {
          case '"': json += "\\\""; break;
          case '\\': json += "\\\\"; break;
          case '\n': json += "\\n"; break;
          case '\r': json += "\\r"; break;
          case '\t': json += "\\t"; break;
          case '<':
          case '>':
          case '&': AppendUnicodeEscape(json, static_cast<unsigned char>(c)); break;
          default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
              AppendUnicodeEscape(json, static_cast<unsigned char>(c));
            } else {
              json += c;
            }
        }
      },
      [&](std::string_view sequence) {
        // These are the UTF-8 bytes of U+2028, and the next branch has those of U+2029. Older
        // JavaScript treats both as line ends, which would break a string literal in a script
        // file; other multi-byte characters stay as they are.
        if (sequence == "\xE2\x80\xA8") {
          AppendUnicodeEscape(json, 0x2028);
        } else if (sequence == "\xE2\x80\xA9") {
          AppendUnicodeEscape(json, 0x2029);
        } else {
          json += sequence;
        }
      });
  json += '"';
  return json;
}

std::string UrlComponent(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    // Unsigned, because char may be signed: a byte such as 0xC3 would otherwise be negative and
    // the shift below would index outside kHex.
    const auto byte = static_cast<unsigned char>(c);
    // The ranges are written out so that the result does not depend on the locale, as it could
    // with the character functions of the C library.
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (unreserved) {
      encoded += c;
    } else {
      // A character of several bytes gives one escape for each byte: U+00FC, stored as C3 BC,
      // becomes "%C3%BC", and a space becomes "%20".
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0xF];
    }
  }
  return encoded;
}

}  // namespace pevo::catalog::site
