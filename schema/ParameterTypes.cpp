/*
 * Holds the table of parameter types and finds entries in it by narrow name, wide name or platform
 * identity. Each lookup hands its own test to FindFirst, which scans the table from the front. The
 * table is built once and stays constant, so the pointers returned remain valid until static
 * objects are destroyed.
 */
#include "schema/ParameterTypes.h"

#include <algorithm>
#include <array>

#include "platform/dral/ParameterTypeIds.h"

namespace pevo::schema {
namespace {

// The names are ASCII, so a wide name matches when it has the same
// characters one for one.
bool SameName(std::string_view name, std::wstring_view wide) {
  // Given both ends of both ranges, std::equal also compares lengths, so a mere prefix such as
  // "Text" does not match "TextStyle".
  return std::equal(name.begin(), name.end(), wide.begin(), wide.end(),
                    [](char c, wchar_t w) { return static_cast<wchar_t>(c) == w; });
}

template <class Matches>
const ParameterType* FindFirst(Matches matches) {
  const auto types = ParameterTypes();
  const auto found = std::find_if(types.begin(), types.end(), matches);
  return found == types.end() ? nullptr : &*found;
}

}  // namespace

std::span<const ParameterType> ParameterTypes() {
  // The table keeps the getters, not their results, so building it calls none of them; a lookup by
  // identity calls them in turn until one matches. The array size must follow the number of rows:
  // a spare element would hold a null getter, which that lookup would call.
  static const std::array<ParameterType, 19> types{{
      {"Invalid", &dral::GetParameterTypeId_Invalid, 0},
      {"None", &dral::GetParameterTypeId_None, 2},
      {"Custom", &dral::GetParameterTypeId_Custom, 3},
      {"Length", &dral::GetParameterTypeId_Length, 4},
      {"Area", &dral::GetParameterTypeId_Area, 5},
      {"Volume", &dral::GetParameterTypeId_Volume, 6},
      {"Angle", &dral::GetParameterTypeId_Angle, 7},
      {"Slope", &dral::GetParameterTypeId_Slope, 8},
      {"Number", &dral::GetParameterTypeId_Number, 9},
      {"Text", &dral::GetParameterTypeId_Text, 10},
      {"Geometry", &dral::GetParameterTypeId_Geometry, 11},
      {"Density", &dral::GetParameterTypeId_Density, 12},
      {"YesNo", &dral::GetParameterTypeId_YesNo, 13},
      {"Float", &dral::GetParameterTypeId_Float, 14},
      {"Material", &dral::GetParameterTypeId_Material, 15},
      {kValueListType, &dral::GetParameterTypeId_ValueList, kValueListDisplayType},
      {"StandardCodeReference", &dral::GetParameterTypeId_StandardCodeReference, 17},
      {"Color", &dral::GetParameterTypeId_Color, 17},
      {"TextStyle", &dral::GetParameterTypeId_TextStyle, 18},
  }};
  return types;
}

const ParameterType* FindParameterType(std::string_view name) {
  return FindFirst([&](const ParameterType& type) { return type.name == name; });
}

const ParameterType* FindParameterType(std::wstring_view name) {
  return FindFirst([&](const ParameterType& type) { return SameName(type.name, name); });
}

const ParameterType* FindParameterType(const dral::UniIdentity& identity) {
  return FindFirst([&](const ParameterType& type) { return type.identity() == identity; });
}

std::string_view ParameterTypeName(const dral::UniIdentity& identity) {
  const ParameterType* type = FindParameterType(identity);
  // An unknown identity takes the name of the first row, so "Invalid" must stay at the front of
  // the table.
  return (type != nullptr ? *type : ParameterTypes().front()).name;
}

}  // namespace pevo::schema
