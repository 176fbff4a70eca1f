// The allowed-values text of a category's property entry: how a reader
// reads it, how it is written, and how it narrows a value list.

#include "schema/AllowedValues.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pevo::schema {
namespace {

struct ParseCase {
  std::string_view text;
  std::vector<short> numbers;
};

const ParseCase kParseCases[] = {
    {"", {}},
    {"3;1;7", {3, 1, 7}},
    {";;3;;", {3}},        // empty items
    {"5;5;5", {5, 5, 5}},  // duplicates kept
    {"abc", {}},           // no digit: no number, not 0
    {"3;abc;4", {3, 4}},
    {"12abc", {12}},  // digits up to the first non-digit
    {" 12", {12}},    // leading white space
    {"\t\n-5", {-5}},
    {"12 ", {12}},
    {"+7", {7}},
    {"-0", {0}},
    {"+-5", {}},  // one sign only
    {"- 5", {}},  // no space after the sign
    {" ", {}},
    {"65537", {1}},  // low 16 bits
    {"-32769", {32767}},
    {"2147483647", {-1}},
    {"-2147483648", {0}},
    {"2147483648", {}},  // outside the 32-bit range
    {"-2147483649", {}},
    {"4294967296", {}},  // 2^32 does not wrap to 0
    {"4294967299", {}},
    {"99999999999999999999999", {}},
    {"1;4294967296;2", {1, 2}},
};

TEST(AllowedValues, ParseReadsEachItemAsAReaderDoes) {
  for (const ParseCase& c : kParseCases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(ParseAllowedValues(c.text), c.numbers);
  }
}

TEST(AllowedValues, ItemsArePiecesBetweenSemicolonsWithoutEmptyOnes) {
  std::vector<std::string_view> items;
  ForEachAllowedValueItem(";a;;b c;;", [&](std::string_view item) { items.push_back(item); });
  EXPECT_EQ(items, (std::vector<std::string_view>{"a", "b c"}));
}

TEST(AllowedValues, TextJoinsDecimalNumbersWithSemicolons) {
  EXPECT_EQ(AllowedValuesText({}), "");
  const std::vector<std::int16_t> numbers = {3, -1, 32767, -32768};
  EXPECT_EQ(AllowedValuesText(numbers), "3;-1;32767;-32768");
  EXPECT_EQ(ParseAllowedValues(AllowedValuesText(numbers)), numbers);
}

struct NarrowCase {
  const char* what;
  bool isValueList;
  std::vector<short> allowed;
  std::vector<int> kept;  // value numbers left of {1, 2, 3}
};

const NarrowCase kNarrowCases[] = {
    {"narrows to the named values", true, {3, 1}, {1, 3}},
    {"ignores items that name no value", true, {2, 9}, {2}},
    {"a duplicate counts as an item", true, {2, 2}, {2}},
    {"not a value list", false, {1}, {1, 2, 3}},
    {"no items", true, {}, {1, 2, 3}},
    {"as many items as values", true, {1, 2, 3}, {1, 2, 3}},
    {"as many items as values, with duplicates", true, {1, 1, 1}, {1, 2, 3}},
    {"more items than values", true, {1, 2, 3, 4}, {1, 2, 3}},
    {"no item names a value", true, {7, 9}, {1, 2, 3}},
};

TEST(AllowedValues, NarrowingKeepsNamedValuesOnlyWhenFewerItemsThanValuesNameOne) {
  for (const NarrowCase& c : kNarrowCases) {
    SCOPED_TRACE(c.what);
    const std::map<int, std::wstring> whole = {{1, L"one"}, {2, L"two"}, {3, L"three"}};
    std::map<int, std::wstring> values = whole;
    NarrowValueList(values, c.isValueList, c.allowed);
    std::vector<int> kept;
    for (const auto& [number, text] : values) {
      kept.push_back(number);
      EXPECT_EQ(text, whole.at(number));  // texts stay with their numbers
    }
    EXPECT_EQ(kept, c.kept);
  }
}

}  // namespace
}  // namespace pevo::schema
