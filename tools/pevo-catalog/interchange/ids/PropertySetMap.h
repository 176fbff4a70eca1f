#pragma once
// Which IFC property set a property is required in: the catalogue groups
// its properties, IFC files hold them in named property sets. A small JSON
// document maps group names to set names:
//
//   { "groups": { "Dimensions": "Pset_DuctSegmentTypeCommon" },
//     "otherwise": "Acme_Properties" }
//
// A group the map does not name goes to "otherwise" when given, else to a
// set named as the group; a property without a group to "otherwise", else
// to kDefaultPropertySet.

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace pevo::catalog::interchange {

struct PropertySetMap {
  std::map<std::string, std::string> groups;
  std::optional<std::string> otherwise;

  // The property set of a property in `group`.
  std::string SetOf(const std::optional<std::string>& group) const;
};

// The map that `document` holds. Throws SourceError naming the place of a
// fault: an unknown member, a set name that is not a non-empty text.
PropertySetMap ReadPropertySetMap(const nlohmann::json& document);

}  // namespace pevo::catalog::interchange
