#pragma once
// How a person reads a catalogue's properties and values: a property by its
// key where the source has one, else by its name, with its standard code
// (else its mapped name) where that name is empty or repeats; its object id
// only where nothing else tells it apart. A list of value numbers reads as
// the values' texts. Every command that shows a catalogue to a person (diff,
// the site, search, dump --authoring's keys) names them so.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"

namespace pevo::catalog::authoring {

// The names of a catalogue's properties, each unique among them where the
// properties' ids are.
class PropertyNames {
public:
  explicit PropertyNames(const std::vector<PropertyDef>& properties);

  // The name of the property at `index` of the list given.
  const std::string& operator[](std::size_t index) const { return m_names[index]; }

  std::size_t size() const { return m_names.size(); }

private:
  std::vector<std::string> m_names;
};

// How the values of one property read, each found at once: for reading
// many lists of one property (a table's every use of it).
class ValueNames {
public:
  explicit ValueNames(const PropertyDef& property);

  // How value `number` reads: its text, followed by its number ("Steel
  // (3)") where another value of the property has that text too; the
  // number alone where the text is empty or the property has no such value.
  std::string Name(std::int16_t number) const;

  // Values `numbers` as Name reads each, ", " between them: "Steel, PVC".
  std::string ListText(const std::vector<std::int16_t>& numbers) const;

private:
  std::unordered_map<std::int16_t, std::string> m_names;  // of the first value of each number
};

// ValueNames(property).Name(number), for one value, without an index.
std::string ValueName(const PropertyDef& property, std::int16_t number);

// ValueNames(property).ListText(numbers), for one list, without an index.
std::string ValueListText(const PropertyDef& property, const std::vector<std::int16_t>& numbers);

}  // namespace pevo::catalog::authoring
