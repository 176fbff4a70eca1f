/*
 * Checks the conversions between wide strings, UTF-8, UTF-16 and the bytes of file paths. Text
 * conversion to and from UTF-8 puts U+FFFD in place of what it cannot convert, so it loses
 * information there. UTF-16 and path bytes must come back unchanged, which is why they keep lone
 * surrogates in the wide string.
 */
#include "platform/dral/StringUtil.h"

#include <gtest/gtest.h>

namespace {

using dral::StringUtil;

struct Utf8Case {
  // Used as the suffix of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  std::string bytes;
  std::wstring expected;
};

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

// Each maximal invalid subpart becomes exactly one U+FFFD.
TEST_P(Utf8Decoding, ReplacesMaximalSubparts) {
  EXPECT_EQ(StringUtil::ToWString(std::string_view(GetParam().bytes)), GetParam().expected);
}

// E4 B8 is the valid start of a longer sequence and gives one U+FFFD. C0 cannot start a sequence,
// so C0 80 gives two. After ED the second byte may go up to 9F, and after F4 up to 8F, so ED A0 80
// gives three and F4 90 80 80 four. Literals are split after some escapes because a hex escape
// would otherwise swallow a following letter such as b.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decoding,
                         ::testing::Values(Utf8Case{"ascii", "Duct", L"Duct"},
                                           Utf8Case{"two_byte", "m\xC2\xB2", L"m\u00B2"},
                                           Utf8Case{"three_byte", "\xE6\x9A\x96", L"\u6696"},
                                           Utf8Case{"four_byte", "\xF0\x9F\x94\xA5", L"\U0001F525"},
                                           Utf8Case{"truncated_three", "\xE4\xB8", L"\uFFFD"},
                                           Utf8Case{"overlong_nul", std::string("\xC0\x80", 2), L"\uFFFD\uFFFD"},
                                           Utf8Case{"surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
                                           Utf8Case{"stray_continuation",
                                                    "a\x80"
                                                    "b",
                                                    L"a\uFFFDb"},
                                           Utf8Case{"above_max", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
                                           Utf8Case{"cut_before_ascii",
                                                    "\xF0\x9F"
                                                    "A",
                                                    L"\uFFFDA"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(StringUtil, NullAndNulTerminatedInput) {
  // The cast picks the overload for C strings, where a null pointer yields an empty string.
  EXPECT_EQ(StringUtil::ToWString(static_cast<const char*>(nullptr)), L"");
  EXPECT_EQ(StringUtil::ToWString("Rohr\xC3\xBC"
                                  "ber"),
            L"Rohr\u00FCber");
}

TEST(StringUtil, Utf16RoundTripKeepsEveryCodeUnit) {
  // D83D DD25 is a surrogate pair, while D800 before z and DC00 at the end stand alone and must
  // survive as they are.
  const std::u16string units = {u'A', 0xD83D, 0xDD25, 0xD800, u'z', 0xDC00};
  EXPECT_EQ(StringUtil::ToUtf16(StringUtil::FromUtf16(units)), units);
  const std::wstring text = StringUtil::FromUtf16(std::u16string{0xD83D, 0xDD25});
  // The pair is joined before encoding: 0x10000 + (0x3D << 10) + 0x125 = 0x1F525, four bytes of
  // UTF-8.
  EXPECT_EQ(StringUtil::ToUtf8(text), "\xF0\x9F\x94\xA5");
}

TEST(StringUtil, Utf8EncodingReplacesUnpairedSurrogates) {
  // The string is built from UTF-16 units because a universal character name in a literal may not
  // denote a surrogate.
  const std::wstring lone = StringUtil::FromUtf16(std::u16string{u'a', 0xD800, u'b'});
  EXPECT_EQ(StringUtil::ToUtf8(lone),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(StringUtil::ToUtf8(L"\u00B0C"),
            "\xC2\xB0"
            "C");
}

// A path's bytes survive the trip through a wide path: valid UTF-8 decodes
// as text, each undecodable byte as one lone surrogate U+DC80..U+DCFF.
TEST(StringUtil, PathBytesRoundTripThroughWidePaths) {
  // An undecodable byte becomes 0xDC00 plus its value, so FF gives DCFF. ED B2 80 is the pattern
  // that would encode U+DC80 itself. Decoded as one character it would come back as the single
  // byte 80, so its three bytes are escaped separately.
  const std::pair<std::string, std::wstring> cases[] = {
      {"/srv/catalog", L"/srv/catalog"},
      {"/srv/Rohr\xC3\xBC"
       "ber",
       L"/srv/Rohr\u00FCber"},
      {"/srv/\xFF\xFE", std::wstring{L'/', L's', L'r', L'v', L'/', wchar_t(0xDCFF), wchar_t(0xDCFE)}},
      {"\xE4\xB8"
       "a",
       std::wstring{wchar_t(0xDCE4), wchar_t(0xDCB8), L'a'}},
      {"\xED\xB2\x80", std::wstring{wchar_t(0xDCED), wchar_t(0xDCB2), wchar_t(0xDC80)}},
      {std::string("\xC0\x80", 2), std::wstring{wchar_t(0xDCC0), wchar_t(0xDC80)}},
  };
  for (const auto& [bytes, wide] : cases) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(StringUtil::WideFromPathBytes(bytes), wide);
    EXPECT_EQ(StringUtil::PathBytesFromWide(wide), bytes);
  }
  // A lone surrogate outside the escapes stands for no byte.
  EXPECT_EQ(StringUtil::PathBytesFromWide(std::wstring{L'a', wchar_t(0xDC7F)}), "a\xEF\xBF\xBD");
}

}  // namespace
