/*
 * Looks up the name of an identity by walking a fixed table that pairs each name with the function
 * returning one platform identity.
 */
#include "tools/pevo-catalog/ParameterTypeNames.h"

#include "platform/dral/ParameterTypeIds.h"

namespace pevo::catalog {
namespace {

struct NamedType {
  const char* name;
  const dral::UniIdentity& (*identity)();
};

// Holding function pointers rather than identities keeps the table constexpr: an identity is
// fetched only when a lookup reaches its row. A new type needs just one more row here.
constexpr NamedType kTypes[] = {
    {"Invalid", &dral::GetParameterTypeId_Invalid},
    {"None", &dral::GetParameterTypeId_None},
    {"Custom", &dral::GetParameterTypeId_Custom},
    {"Length", &dral::GetParameterTypeId_Length},
    {"Area", &dral::GetParameterTypeId_Area},
    {"Volume", &dral::GetParameterTypeId_Volume},
    {"Angle", &dral::GetParameterTypeId_Angle},
    {"Slope", &dral::GetParameterTypeId_Slope},
    {"Number", &dral::GetParameterTypeId_Number},
    {"Text", &dral::GetParameterTypeId_Text},
    {"Geometry", &dral::GetParameterTypeId_Geometry},
    {"Density", &dral::GetParameterTypeId_Density},
    {"YesNo", &dral::GetParameterTypeId_YesNo},
    {"Float", &dral::GetParameterTypeId_Float},
    {"Material", &dral::GetParameterTypeId_Material},
    {"ValueList", &dral::GetParameterTypeId_ValueList},
    {"StandardCodeReference", &dral::GetParameterTypeId_StandardCodeReference},
    {"Color", &dral::GetParameterTypeId_Color},
    {"TextStyle", &dral::GetParameterTypeId_TextStyle},
};

}  // namespace

std::string ParameterTypeName(const dral::UniIdentity& identity) {
  for (const NamedType& type : kTypes) {
    if (type.identity() == identity) return type.name;
  }
  // This fallback is also the name in the table's first row, so a caller can't tell an unknown
  // identity from the platform's Invalid one.
  return "Invalid";
}

}  // namespace pevo::catalog
