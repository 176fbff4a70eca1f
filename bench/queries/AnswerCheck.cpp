/*
 * Takes the first sampleKeys keys of the runner, describes the answer to each through the
 * construction floor, and holds the other two variants against that text. Texts are compared
 * whole, but a mismatch is reported by its first differing line only. An oversized key is skipped
 * without a replacement, so fewer keys than asked for may be checked.
 */
#include "bench/queries/AnswerCheck.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "platform/dral/StringUtil.h"

namespace pevo::bench {

namespace {

// Answers larger than this are left to the smaller catalogues.
constexpr std::size_t kLargestChecked = 2000;

// Without a newline after begin, npos - begin still covers the rest, so substr stops at the end of
// the text.
std::wstring LineAt(const std::wstring& text, std::size_t begin) {
  return text.substr(begin, text.find(L'\n', begin) - begin);
}

// Where two texts first differ: that line of each.
std::string FirstDifference(const std::wstring& expected, const std::wstring& actual) {
  const auto mismatch = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
  const auto offset = static_cast<std::size_t>(mismatch.first - expected.begin());
  // The search starts before the mismatch, so a differing newline ends its line rather than
  // starting one. For "a=1\nb=2\n" against "a=1\nb=3\n" the offset is 6, the newline is at 3 and
  // begin is 4.
  const auto lineStart = expected.rfind(L'\n', offset == 0 ? 0 : offset - 1);
  const auto begin = lineStart == std::wstring::npos || offset == 0 ? 0 : lineStart + 1;
  return "expected \"" + dral::StringUtil::ToUtf8(LineAt(expected, begin)) + "\", got \"" +
         dral::StringUtil::ToUtf8(LineAt(actual, begin)) + "\"";
}

}  // namespace

std::vector<std::string> CheckAnswers(const OperationRunner& runner, IPevoCategoryInfoUtils& service,
                                      std::size_t sampleKeys) {
  std::vector<std::string> differences;
  const auto& keys = runner.keys();
  for (std::size_t i = 0; i < std::min(sampleKeys, keys.size()); ++i) {
    const auto& key = keys[i];
    if (key.categories > kLargestChecked) continue;
    const auto expected = runner.Describe(Variant::ConstructionFloor, service, key);
    for (const auto variant : {Variant::Ours, Variant::Sqlite}) {
      const auto actual = runner.Describe(variant, service, key);
      if (actual == expected) continue;
      std::ostringstream line;
      line << NameOf(runner.operation()) << " on " << runner.catalog().label << ", key \""
           << dral::StringUtil::ToUtf8(key.text) << "\"";
      if (key.valueNumber >= 0) line << " value " << key.valueNumber;
      line << ": " << NameOf(variant) << " " << FirstDifference(*expected, *actual);
      differences.push_back(line.str());
    }
  }
  return differences;
}

}  // namespace pevo::bench
