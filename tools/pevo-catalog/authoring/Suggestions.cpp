#include "tools/pevo-catalog/authoring/Suggestions.h"

#include "schema/CatalogSchema.h"
#include "schema/ParameterTypes.h"
#include "tools/pevo-catalog/authoring/EditDistance.h"

namespace pevo::catalog {

std::string DidYouMean(std::string_view typed, const std::vector<std::string>& candidates) {
  const auto meant = ClosestWord(typed, candidates);
  return meant ? " (did you mean \"" + *meant + "\"?)" : std::string();
}

std::vector<std::string> RecordClassNames() {
  std::vector<std::string> names;
  for (const schema::ClassSpec& spec : schema::kClasses) names.emplace_back(spec.name);
  return names;
}

std::vector<std::string> ParameterTypeNames() {
  std::vector<std::string> names;
  for (const schema::ParameterType& type : schema::ParameterTypes()) names.emplace_back(type.name);
  return names;
}

}  // namespace pevo::catalog
