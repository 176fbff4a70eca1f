/*
 * Looks a name up in a fixed table by exact, case-sensitive comparison, so "yesno" or "Value List"
 * is not accepted; the scan is linear and does not depend on the table's order.
 */
#include "tools/pevo-catalog/authoring/ParameterTypes.h"

#include <algorithm>
#include <array>

namespace pevo::catalog::authoring {

bool IsParameterTypeName(std::string_view name) {
  static constexpr std::array<std::string_view, 19> kNames = {
      "Invalid", "None",    "Custom",   "Length", "Area",     "Volume",
      "Angle",   "Slope",   "Number",   "Text",   "Geometry", "Density",
      "YesNo",   "Float",   "Material", "ValueList", "StandardCodeReference",
      "Color",   "TextStyle"};
  return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

}  // namespace pevo::catalog::authoring
