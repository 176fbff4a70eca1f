/*
 * Hands out GUID constants by position from one table, built on first use and kept until the
 * program ends. Each public function passes its own fixed position to a single helper, which
 * returns a reference into that table. The number in the call alone decides the identity, so
 * renumbering a function changes the value its callers compare against.
 */
#include "platform/dral/ParameterTypeIds.h"

namespace dral {
namespace {

// The platform's parameter-type identities share one GUID family and differ
// in the last byte, which is the type's place in the platform's type table.
const UniIdentity& TypeIdentity(std::uint8_t index) {
  // The initializer runs once, on the first call, and C++ makes concurrent first callers wait for
  // it. Callers in other static initializers therefore get finished identities too.
  static const UniIdentity* const table = [] {
    static UniIdentity ids[19];
    for (std::uint8_t i = 0; i < 19; ++i)
      ids[i] = UniIdentity(0x5f1d2a40u, 0x8c3e, 0x4b71, {0x9a, 0x26, 0xd4, 0x07, 0xe1, 0x5b, 0x30, i});
    return ids;
  }();
  // The index is not checked; the callers below pass constants from 0 to 18.
  return table[index];
}

}  // namespace

const UniIdentity& GetParameterTypeId_Invalid() { return TypeIdentity(0); }
const UniIdentity& GetParameterTypeId_None() { return TypeIdentity(1); }
const UniIdentity& GetParameterTypeId_Custom() { return TypeIdentity(2); }
const UniIdentity& GetParameterTypeId_Length() { return TypeIdentity(3); }
const UniIdentity& GetParameterTypeId_Area() { return TypeIdentity(4); }
const UniIdentity& GetParameterTypeId_Volume() { return TypeIdentity(5); }
const UniIdentity& GetParameterTypeId_Angle() { return TypeIdentity(6); }
const UniIdentity& GetParameterTypeId_Slope() { return TypeIdentity(7); }
const UniIdentity& GetParameterTypeId_Number() { return TypeIdentity(8); }
const UniIdentity& GetParameterTypeId_Text() { return TypeIdentity(9); }
const UniIdentity& GetParameterTypeId_Geometry() { return TypeIdentity(10); }
const UniIdentity& GetParameterTypeId_Density() { return TypeIdentity(11); }
const UniIdentity& GetParameterTypeId_YesNo() { return TypeIdentity(12); }
const UniIdentity& GetParameterTypeId_Float() { return TypeIdentity(13); }
const UniIdentity& GetParameterTypeId_Material() { return TypeIdentity(14); }
const UniIdentity& GetParameterTypeId_ValueList() { return TypeIdentity(15); }
// Position 16 becomes the last byte 0x10, so the text form ends in "3010".
const UniIdentity& GetParameterTypeId_StandardCodeReference() { return TypeIdentity(16); }
const UniIdentity& GetParameterTypeId_Color() { return TypeIdentity(17); }
const UniIdentity& GetParameterTypeId_TextStyle() { return TypeIdentity(18); }

}  // namespace dral
