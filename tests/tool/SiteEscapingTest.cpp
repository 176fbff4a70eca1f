// The site's escaping for each context and the file names it makes from
// catalogue text.

#include <string>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "tools/pevo-catalog/site/SiteEscaping.h"
#include "tools/pevo-catalog/site/SiteFileNames.h"

namespace pevo::catalog::site {
namespace {

struct EscapeCase {
  std::string text;
  std::string html;  // HtmlText and HtmlAttribute
  std::string json;
  std::string url;
};

TEST(SiteEscaping, EachContextEscapesWhatEndsIt) {
  const std::vector<EscapeCase> cases = {
      {"plain", "plain", "\"plain\"", "plain"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;",
       "\"\\u003cscript\\u003ealert(1)\\u003c/script\\u003e\"", "%3Cscript%3Ealert%281%29%3C%2Fscript%3E"},
      {"\" onmouseover='x'", "&quot; onmouseover=&#39;x&#39;", "\"\\\" onmouseover='x'\"",
       "%22%20onmouseover%3D%27x%27"},
      {"a & b", "a &amp; b", "\"a \\u0026 b\"", "a%20%26%20b"},
      {"back\\slash\nline\ttab", "back\\slash\nline\ttab", "\"back\\\\slash\\nline\\ttab\"",
       "back%5Cslash%0Aline%09tab"},
      {"<!-- -->", "&lt;!-- --&gt;", "\"\\u003c!-- --\\u003e\"", "%3C%21--%20--%3E"},
      {"\x01\x7f", "\x01\x7f", "\"\\u0001\\u007f\"", "%01%7F"},
      // U+2028 and U+2029 end a line in older script parsers.
      {"a\xE2\x80\xA8"
       "b\xE2\x80\xA9",
       "a\xE2\x80\xA8"
       "b\xE2\x80\xA9",
       "\"a\\u2028b\\u2029\"", "a%E2%80%A8b%E2%80%A9"},
      {"Lüftung 风管", "Lüftung 风管", "\"Lüftung 风管\"", "L%C3%BCftung%20%E9%A3%8E%E7%AE%A1"},
      {"../../x?y#z%", "../../x?y#z%", "\"../../x?y#z%\"", "..%2F..%2Fx%3Fy%23z%25"},
      // Ill-formed UTF-8 (a lone continuation byte, a truncated sequence, an
      // overlong "/", a surrogate) becomes U+FFFD in every text.
      {"a\x80"
       "b\xE2\x82",
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD",  // the cut sequence E2 82 is one maximal subpart
       "\"a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD\"",
       "a%80b%E2%82"},
      {"\xC0\xAF\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
       "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"", "%C0%AF%ED%A0%80"},
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(HtmlText(c.text), c.html);
    EXPECT_EQ(HtmlAttribute(c.text), c.html);
    EXPECT_EQ(JsonString(c.text), c.json);
    EXPECT_EQ(UrlComponent(c.text), c.url);
  }
}

// A stem may name a file on every platform: only [a-z0-9-], no dot, never
// empty, and never one of the names that Windows reserves.
bool SafeStem(const std::string& stem) {
  static const std::unordered_set<std::string> reserved = {"con", "prn", "aux", "nul", "com1", "lpt1"};
  return !stem.empty() && stem.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") == std::string::npos &&
         !reserved.contains(stem);
}

TEST(SiteFileNames, StemsOfAnyTextStayInsideTheSite) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"HVAC/AIR/DUCT", "hvac-air-duct-"},
      {"../../x", "x-"},
      {"..", ""},
      {"CON", "con-"},
      {"nul.txt", "nul-txt-"},
      {"a\\b:c*d?e\"f<g>h|i", "a-b-c-d-e-f-g-h-i-"},
      {"<script>alert(1)</script>", "script-alert-1-script-"},
      {"Lüftung", "l-ftung-"},
      {"", ""},
      {std::string(100, 'A'), std::string(32, 'a') + "-"},
  };
  for (const auto& [text, readable] : cases) {
    SCOPED_TRACE(text);
    const std::string stem = FileStem(text);
    EXPECT_TRUE(SafeStem(stem)) << stem;
    EXPECT_EQ(stem.substr(0, stem.size() - 16), readable);
    EXPECT_EQ(stem, FileStem(text));
  }
}

TEST(SiteFileNames, TextsThatDifferOnlyInCaseOrPunctuationGetDistinctStems) {
  FileStems stems;
  std::unordered_set<std::string> given;
  for (const std::string key : {"HVAC/AIR", "hvac/air", "HVAC-AIR", "HVAC AIR", "HVAC/AIR"}) {
    EXPECT_TRUE(given.insert(stems.Assign(key)).second) << key;
  }
  // The readable part may come from another text; the hash is the key's.
  EXPECT_EQ(FileStem("HVAC/AIR id", "HVAC/AIR").substr(0, 9), "hvac-air-");
  EXPECT_NE(FileStem("HVAC/AIR id", "HVAC/AIR"), FileStem("HVAC/AIR other", "HVAC/AIR"));
  // A key given twice gets a numbered copy the second time.
  EXPECT_EQ(stems.Assign("x"), FileStem("x"));
  EXPECT_EQ(stems.Assign("x"), FileStem("x") + "-2");
}

}  // namespace
}  // namespace pevo::catalog::site
