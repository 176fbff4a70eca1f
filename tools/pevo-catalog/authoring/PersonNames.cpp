#include "tools/pevo-catalog/authoring/PersonNames.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace pevo::catalog::authoring {
namespace {

// What names a property before anything is added to tell it apart.
const std::string& BaseName(const PropertyDef& property) {
  static const std::string none;
  if (property.key) return *property.key;
  return property.name ? *property.name : none;
}

// `base` told apart by `qualifier`: "Material [49-21 01]", or the qualifier
// alone for an empty base.
std::string Qualified(const std::string& base, const std::string& qualifier) {
  return base.empty() ? qualifier : base + " [" + qualifier + "]";
}

// How `value` reads, where `sameText` values of its property (it among
// them) have its text.
std::string NameOfValue(const ValueDef& value, std::size_t sameText) {
  const std::string number = std::to_string(value.number);
  if (value.text.empty()) return number;
  return sameText == 1 ? value.text : value.text + " (" + number + ")";
}

// Values `numbers` as `names.Name` reads each, ", " between them.
template <typename Names>
std::string JoinedNames(const std::vector<std::int16_t>& numbers, const Names& names) {
  std::string text;
  for (const std::int16_t number : numbers) text += (text.empty() ? "" : ", ") + names.Name(number);
  return text;
}

}  // namespace

PropertyNames::PropertyNames(const std::vector<PropertyDef>& properties) {
  std::unordered_map<std::string, std::size_t> uses;
  for (const PropertyDef& property : properties) ++uses[BaseName(property)];
  m_names.reserve(properties.size());
  for (const PropertyDef& property : properties) {
    const std::string& base = BaseName(property);
    if (property.key || (!base.empty() && uses[base] == 1)) {
      m_names.push_back(base);
      continue;
    }
    const std::string& qualifier = property.mapping.standardCode ? *property.mapping.standardCode
                                   : property.mapping.mappedName ? *property.mapping.mappedName
                                                                 : property.id.value_or("");
    m_names.push_back(Qualified(base, qualifier));
  }
  // A qualified name that still meets another (two properties of one name
  // and code, or a name written as another's qualified one) takes the id.
  std::unordered_map<std::string, std::size_t> shown;
  for (const std::string& name : m_names) ++shown[name];
  for (std::size_t i = 0; i < m_names.size(); ++i) {
    if (properties[i].key || shown[m_names[i]] == 1 || !properties[i].id) continue;
    m_names[i] = Qualified(BaseName(properties[i]), *properties[i].id);
  }
}

ValueNames::ValueNames(const PropertyDef& property) {
  std::unordered_map<std::string_view, std::size_t> sameText;
  for (const ValueDef& value : property.values) ++sameText[value.text];
  for (const ValueDef& value : property.values)
    if (!m_names.contains(value.number)) m_names.emplace(value.number, NameOfValue(value, sameText[value.text]));
}

std::string ValueNames::Name(std::int16_t number) const {
  const auto found = m_names.find(number);
  return found == m_names.end() ? std::to_string(number) : found->second;
}

std::string ValueNames::ListText(const std::vector<std::int16_t>& numbers) const { return JoinedNames(numbers, *this); }

std::string ValueName(const PropertyDef& property, std::int16_t number) {
  // One value: found by a pass over the list, as building ValueNames would
  // cost more.
  const auto found = std::find_if(property.values.begin(), property.values.end(),
                                  [number](const ValueDef& value) { return value.number == number; });
  if (found == property.values.end()) return std::to_string(number);
  const auto sameText = std::count_if(property.values.begin(), property.values.end(),
                                      [&found](const ValueDef& value) { return value.text == found->text; });
  return NameOfValue(*found, static_cast<std::size_t>(sameText));
}

std::string ValueListText(const PropertyDef& property, const std::vector<std::int16_t>& numbers) {
  struct OneByOne {
    const PropertyDef& property;
    std::string Name(std::int16_t number) const { return ValueName(property, number); }
  };
  return JoinedNames(numbers, OneByOne{property});
}

}  // namespace pevo::catalog::authoring
