// The parameter-type table: names to identities and display types, and
// identities back to names.

#include "schema/ParameterTypes.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dral/ParameterTypeIds.h"

namespace pevo::schema {
namespace {

// The identity is held as a pointer to its getter, which is called when the test runs and not
// while this static table is set up.
struct KnownType {
  std::string_view name;
  const wchar_t* wideName;
  const dral::UniIdentity& (*identity)();
  short displayType;
};

// An independent copy of the table.
const KnownType kKnownTypes[] = {
    {"Invalid", L"Invalid", &dral::GetParameterTypeId_Invalid, 0},
    {"None", L"None", &dral::GetParameterTypeId_None, 2},
    {"Custom", L"Custom", &dral::GetParameterTypeId_Custom, 3},
    {"Length", L"Length", &dral::GetParameterTypeId_Length, 4},
    {"Area", L"Area", &dral::GetParameterTypeId_Area, 5},
    {"Volume", L"Volume", &dral::GetParameterTypeId_Volume, 6},
    {"Angle", L"Angle", &dral::GetParameterTypeId_Angle, 7},
    {"Slope", L"Slope", &dral::GetParameterTypeId_Slope, 8},
    {"Number", L"Number", &dral::GetParameterTypeId_Number, 9},
    {"Text", L"Text", &dral::GetParameterTypeId_Text, 10},
    {"Geometry", L"Geometry", &dral::GetParameterTypeId_Geometry, 11},
    {"Density", L"Density", &dral::GetParameterTypeId_Density, 12},
    {"YesNo", L"YesNo", &dral::GetParameterTypeId_YesNo, 13},
    {"Float", L"Float", &dral::GetParameterTypeId_Float, 14},
    {"Material", L"Material", &dral::GetParameterTypeId_Material, 15},
    {"ValueList", L"ValueList", &dral::GetParameterTypeId_ValueList, 16},
    {"StandardCodeReference", L"StandardCodeReference", &dral::GetParameterTypeId_StandardCodeReference, 17},
    {"Color", L"Color", &dral::GetParameterTypeId_Color, 17},
    {"TextStyle", L"TextStyle", &dral::GetParameterTypeId_TextStyle, 18},
};

TEST(ParameterTypes, NamesAndIdentitiesFindEachOther) {
  // The loop only looks up names of the copy, so a type added to the table alone would go
  // unnoticed without this count.
  ASSERT_EQ(ParameterTypes().size(), std::size(kKnownTypes));
  for (const KnownType& known : kKnownTypes) {
    SCOPED_TRACE(std::string(known.name));
    const ParameterType* byName = FindParameterType(known.name);
    // The lookup answers null for an unknown name; stop here before the pointer is used.
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->identity(), known.identity());
    EXPECT_EQ(byName->displayType, known.displayType);
    // The wide overload must lead to the very same table entry, hence the comparison of pointers.
    EXPECT_EQ(FindParameterType(std::wstring_view(known.wideName)), byName);
    const ParameterType* byIdentity = FindParameterType(known.identity());
    ASSERT_NE(byIdentity, nullptr);
    // The way back goes by identity because the display type is not unique: StandardCodeReference
    // and Color both have 17.
    EXPECT_EQ(byIdentity->name, known.name);
    EXPECT_EQ(ParameterTypeName(known.identity()), known.name);
  }
  // The value list's name and display type also exist as constants of their own, which have to
  // agree with the table's entry.
  EXPECT_EQ(FindParameterType(kValueListType)->displayType, kValueListDisplayType);
}

TEST(ParameterTypes, OnlyExactNamesMatch) {
  using namespace std::string_view_literals;
  // The names differ from real ones by case, a space at either end, spelling, a missing letter or
  // a tail after a NUL. The sv suffix keeps that tail: "Text\0X"sv has six characters, where a
  // plain C string would end at "Text" and match.
  for (const std::string_view name :
       {"length"sv, "LENGTH"sv, " Length"sv, "Length "sv, ""sv, "Colour"sv, "Lengt"sv, "Text\0X"sv}) {
    SCOPED_TRACE(std::string(name));
    EXPECT_EQ(FindParameterType(name), nullptr);
    // Widening character by character is enough since these names are ASCII, and the iterator
    // range carries the NUL along.
    const std::wstring wide(name.begin(), name.end());
    EXPECT_EQ(FindParameterType(std::wstring_view(wide)), nullptr);
  }
  // A wide name can hold letters that the table's ASCII names lack; it has to miss like the
  // others.
  EXPECT_EQ(FindParameterType(std::wstring_view(L"L\u00e9ngth")), nullptr);
}

// The default identity is not the one of the type Invalid, which the table does hold. The name
// "Invalid" therefore does not tell that type from an unknown identity; only the null from
// FindParameterType does.
TEST(ParameterTypes, AnIdentityOutsideTheTableHasNoTypeAndIsNamedInvalid) {
  EXPECT_EQ(FindParameterType(dral::UniIdentity()), nullptr);
  EXPECT_EQ(FindParameterType(dral::UniIdentity(1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11})), nullptr);
  EXPECT_EQ(ParameterTypeName(dral::UniIdentity()), "Invalid");
}

}  // namespace
}  // namespace pevo::schema
