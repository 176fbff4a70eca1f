// A property's value list in two blocks: the same list as a map gives,
// built in any order, the first text of a number kept, and narrowed.
#include "Db/PevoCategoryInfoAndPropInfo/ValueTexts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

namespace pevo {
namespace {

TEST(ValueTexts, AddedInAnyOrderReadsAsAMapThatKeepsTheFirstTextOfANumber) {
  ValueTexts values;
  // Add takes an iterator range of either character width, so narrow ASCII text can go in directly
  // and must read back as wide text.
  const std::string_view ascii = "three";
  const std::wstring wide = L"\u00e9t\u00e9";
  values.Add(3, ascii.begin(), ascii.end());
  values.Add(1, wide.begin(), wide.end());
  // Number 3 already has a text, so this one must be dropped: first come, first kept.
  const std::wstring later = L"not kept";
  values.Add(3, later.begin(), later.end());
  // An empty range is still an entry: -2 must be present with an empty text, and sort before the
  // positive numbers.
  const std::wstring empty;
  values.Add(-2, empty.begin(), empty.end());
  // Called after the last Add and before the first read. Four additions, 3, 1, 3 and -2, come out
  // as the three entries -2, 1 and 3.
  values.FinishByNumber();
  const std::map<int, std::wstring> expected{{-2, L""}, {1, wide}, {3, L"three"}};
  EXPECT_EQ(values.ToMap(), expected);
  EXPECT_EQ(values.size(), 3u);
  EXPECT_TRUE(values.contains(-2));
  EXPECT_FALSE(values.contains(2));
  EXPECT_EQ(ValueTexts(expected).ToMap(), expected);
  EXPECT_TRUE(ValueTexts().empty());
  EXPECT_TRUE(ValueTexts(std::map<int, std::wstring>{}).ToMap().empty());
}

TEST(ValueTexts, CodesAddedInAnyOrderReadAsAMapThatKeepsTheFirstNumberOfACode) {
  ValueTexts codes;
  // "B-2" is a prefix of "B-20", so only a comparison of whole texts keeps them apart. The
  // repeated "B-2" arrives with number 9 and must lose to the earlier 2.
  const std::wstring b = L"B-2", a = L"A-1", again = L"B-2", longer = L"B-20";
  codes.Add(2, b.begin(), b.end());
  codes.Add(1, a.begin(), a.end());
  codes.Add(9, again.begin(), again.end());
  codes.Add(20, longer.begin(), longer.end());
  codes.FinishByText();
  const std::map<std::wstring, int> expected{{L"A-1", 1}, {L"B-2", 2}, {L"B-20", 20}};
  EXPECT_EQ(codes.ToCodeMap(), expected);
  EXPECT_EQ(ValueTexts(expected).ToCodeMap(), expected);
}

TEST(ValueTexts, KeptHoldsTheAllowedValuesOnlyInNumberOrder) {
  const ValueTexts values(std::map<int, std::wstring>{{1, L"one"}, {2, L"two"}, {3, L"three"}, {4, L"four"}});
  // 9 is not in the list and is passed over; 4 and 2 come out in number order, not in the order
  // asked for.
  EXPECT_EQ(values.Kept({4, 2, 9}).ToMap(), (std::map<int, std::wstring>{{2, L"two"}, {4, L"four"}}));
  // An empty request keeps nothing here, whereas NarrowEnumValueList on a record answers it with
  // the whole list. That fallback belongs to the record, not to this call.
  EXPECT_TRUE(values.Kept({}).empty());
  EXPECT_EQ(values.Kept({1, 1}).ToMap(), (std::map<int, std::wstring>{{1, L"one"}}));
}

}  // namespace
}  // namespace pevo
