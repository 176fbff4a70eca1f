/*
 * Checks the identities of the parameter types and the comparison they rest on. The first test
 * walks a table of getters and compares their results with one another and with the default
 * identity. The second shows that equality takes in the full width of the fields it varies, and
 * fixes the text form.
 */
#include "platform/dral/ParameterTypeIds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ParameterTypeIds, NineteenDistinctStableIdentities) {
  using Getter = const dral::UniIdentity& (*)();
  // The table is written by hand, so a getter added to the library is tested once it is listed
  // here too.
  const std::vector<Getter> getters = {dral::GetParameterTypeId_Invalid,
                                       dral::GetParameterTypeId_None,
                                       dral::GetParameterTypeId_Custom,
                                       dral::GetParameterTypeId_Length,
                                       dral::GetParameterTypeId_Area,
                                       dral::GetParameterTypeId_Volume,
                                       dral::GetParameterTypeId_Angle,
                                       dral::GetParameterTypeId_Slope,
                                       dral::GetParameterTypeId_Number,
                                       dral::GetParameterTypeId_Text,
                                       dral::GetParameterTypeId_Geometry,
                                       dral::GetParameterTypeId_Density,
                                       dral::GetParameterTypeId_YesNo,
                                       dral::GetParameterTypeId_Float,
                                       dral::GetParameterTypeId_Material,
                                       dral::GetParameterTypeId_ValueList,
                                       dral::GetParameterTypeId_StandardCodeReference,
                                       dral::GetParameterTypeId_Color,
                                       dral::GetParameterTypeId_TextStyle};
  for (std::size_t i = 0; i < getters.size(); ++i) {
    // Addresses are compared here, not values: two calls must return a reference to the same
    // object.
    EXPECT_EQ(&getters[i](), &getters[i]()) << i;
    // This holds for the Invalid type as well, which has an identity of its own distinct from a
    // default-constructed one.
    EXPECT_NE(getters[i](), dral::UniIdentity()) << i;
    // Starting at i + 1 visits each pair once, 19 * 18 / 2 = 171 comparisons.
    for (std::size_t j = i + 1; j < getters.size(); ++j) EXPECT_NE(getters[i](), getters[j]()) << i << " " << j;
  }
}

TEST(UniIdentity, EqualityCoversAllBitsAndCopiesCompareEqual) {
  const dral::UniIdentity a(1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11});
  dral::UniIdentity b = a;
  EXPECT_EQ(a, b);
  EXPECT_NE(a, dral::UniIdentity(1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 12}));
  // 0x10001 and 1 agree in their low 16 bits, so a comparison that cut the first field short would
  // take them for equal.
  EXPECT_NE(a, dral::UniIdentity(0x10001, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}));
  // The first field prints as eight hex digits and the next two as four each. Of the eight bytes,
  // 4 and 5 form the group 0405 and the other six the last group.
  EXPECT_EQ(a.ToString(), L"00000001-0002-0003-0405-060708090a0b");
}

}  // namespace
