/*
 * Reads the group-to-set map from JSON, checking each member as it goes, and then answers which
 * set a group belongs to. A fault throws before any map is returned, so lookups on a map read here
 * never give an empty set name.
 */
#include "tools/pevo-catalog/interchange/ids/PropertySetMap.h"

#include "tools/pevo-catalog/authoring/SourceError.h"
#include "tools/pevo-catalog/interchange/ids/IdsVocabulary.h"

namespace pevo::catalog::interchange {
namespace {

std::string SetName(const nlohmann::json& value, const std::string& place) {
  // The type test must come first, because get_ref throws the JSON library's own exception on a
  // value that is not a string.
  if (!value.is_string() || value.get_ref<const std::string&>().empty())
    throw SourceError(place, "expected a property set's name, a non-empty text");
  return value.get<std::string>();
}

}  // namespace

std::string PropertySetMap::SetOf(const std::optional<std::string>& group) const {
  if (group) {
    if (const auto found = groups.find(*group); found != groups.end()) return found->second;
  }
  if (otherwise) return *otherwise;
  // Reached only without a match and without "otherwise"; a group that is present but empty counts
  // as no group here.
  return group && !group->empty() ? *group : std::string(kDefaultPropertySet);
}

// Both members are optional: "{}" gives an empty map, under which group "Dimensions" goes to set
// "Dimensions".
PropertySetMap ReadPropertySetMap(const nlohmann::json& document) {
  if (!document.is_object()) throw SourceError("", "expected an object with \"groups\" and \"otherwise\"");
  PropertySetMap map;
  for (const auto& [member, value] : document.items()) {
    if (member == "groups") {
      if (!value.is_object()) throw SourceError("groups", "expected an object from group names to set names");
      for (const auto& [group, set] : value.items()) map.groups[group] = SetName(set, "groups." + group);
    } else if (member == "otherwise") {
      map.otherwise = SetName(value, "otherwise");
    } else {
      throw SourceError(member, "not a member of a property-set map (\"groups\", \"otherwise\")");
    }
  }
  return map;
}

}  // namespace pevo::catalog::interchange
