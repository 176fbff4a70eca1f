// Parameter-type names to identities, identities to display-type numbers.

#include <gtest/gtest.h>

#include <string>

#include "Db/PevoCategoryInfoAndPropInfo/PevoPropertyInfo.h"
#include "platform/dral/ParameterTypeIds.h"

namespace pevo {
namespace {

// Holds the accessor's address rather than the identity, so building the table calls nothing; the
// identity is fetched while the test runs.
struct KnownType {
  const wchar_t* name;
  const dral::UniIdentity& (*identity)();
  short displayType;
};

// Display types are not unique and not contiguous: StandardCodeReference and Color both give 17,
// and no row gives 1. A display type therefore cannot be turned back into a parameter type.
const KnownType kKnownTypes[] = {
    {L"Invalid", &dral::GetParameterTypeId_Invalid, 0},
    {L"None", &dral::GetParameterTypeId_None, 2},
    {L"Custom", &dral::GetParameterTypeId_Custom, 3},
    {L"Length", &dral::GetParameterTypeId_Length, 4},
    {L"Area", &dral::GetParameterTypeId_Area, 5},
    {L"Volume", &dral::GetParameterTypeId_Volume, 6},
    {L"Angle", &dral::GetParameterTypeId_Angle, 7},
    {L"Slope", &dral::GetParameterTypeId_Slope, 8},
    {L"Number", &dral::GetParameterTypeId_Number, 9},
    {L"Text", &dral::GetParameterTypeId_Text, 10},
    {L"Geometry", &dral::GetParameterTypeId_Geometry, 11},
    {L"Density", &dral::GetParameterTypeId_Density, 12},
    {L"YesNo", &dral::GetParameterTypeId_YesNo, 13},
    {L"Float", &dral::GetParameterTypeId_Float, 14},
    {L"Material", &dral::GetParameterTypeId_Material, 15},
    {L"ValueList", &dral::GetParameterTypeId_ValueList, 16},
    {L"StandardCodeReference", &dral::GetParameterTypeId_StandardCodeReference, 17},
    {L"Color", &dral::GetParameterTypeId_Color, 17},
    {L"TextStyle", &dral::GetParameterTypeId_TextStyle, 18},
};

TEST(ParameterType, EachKnownNameGivesItsIdentityAndDisplayType) {
  for (const KnownType& type : kKnownTypes) {
    SCOPED_TRACE(std::wstring(type.name));
    PevoPropertyInfo p;
    p.SetParameterType(L"Number");  // something else first: each call replaces the identity
    p.SetParameterType(type.name);
    EXPECT_EQ(p.GetParameterType(), type.identity());
    EXPECT_EQ(p.GetDisplayType(), type.displayType);
  }
}

// Each record starts as ValueList, whose display type is 16. If an unknown name were ignored
// instead of resetting the identity, 16 would remain and the check for 0 would fail. Case,
// surrounding blanks, a missing letter and the empty name all count as unknown.
TEST(ParameterType, NamesMatchExactlyOrGiveInvalid) {
  for (const wchar_t* name : {L"length", L"LENGTH", L" Length", L"Length ", L"", L"Colour", L"Lengt"}) {
    SCOPED_TRACE(std::wstring(name));
    PevoPropertyInfo p;
    p.SetParameterType(L"ValueList");
    p.SetParameterType(name);
    EXPECT_EQ(p.GetParameterType(), dral::GetParameterTypeId_Invalid());
    EXPECT_EQ(p.GetDisplayType(), 0);
  }
}

// The explicit length 6 keeps the null and the X in the string; without it the literal would end
// at "Text". A comparison that stopped at the null would find the Text identity instead of
// Invalid.
TEST(ParameterType, NameWithEmbeddedNullDoesNotMatchItsPrefix) {
  PevoPropertyInfo p;
  p.SetParameterType(std::wstring(L"Text\0X", 6));
  EXPECT_EQ(p.GetParameterType(), dral::GetParameterTypeId_Invalid());
}

}  // namespace
}  // namespace pevo
