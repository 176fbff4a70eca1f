/*
 * Builds two lookup tables from a catalogue's units, text to number and number to text, and
 * resolves a property's unit through them.
 */
#include "tools/pevo-catalog/model/UnitTable.h"

namespace pevo::catalog {

UnitTable::UnitTable(const authoring::CatalogDef& catalog) {
  for (const authoring::UnitDef& unit : catalog.units) {
    // With units (m, 1) and (m, 2), the text m gives 1, while both numbers give m.
    numberOfText_.try_emplace(unit.text, unit.number);
    textOfNumber_.try_emplace(unit.number, unit.text);
  }
}

std::optional<std::int16_t> UnitTable::NumberOf(const authoring::PropertyDef& property) const {
  // A number given on the property wins over its text, and the table is not asked.
  if (property.unitType.number || !property.unitType.unitText) return property.unitType.number;
  const auto found = numberOfText_.find(*property.unitType.unitText);
  return found == numberOfText_.end() ? std::nullopt : std::optional<std::int16_t>(found->second);
}

std::optional<std::string> UnitTable::TextOf(std::int16_t number) const {
  const auto found = textOfNumber_.find(number);
  return found == textOfNumber_.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::string UnitTable::Shown(const authoring::PropertyDef& property) const {
  // Here the text wins over the number, the reverse of NumberOf, and it is shown even when the
  // table lacks it.
  if (property.unitType.unitText) return *property.unitType.unitText;
  if (!property.unitType.number) return "";
  return TextOf(*property.unitType.number).value_or(std::to_string(*property.unitType.number));
}

}  // namespace pevo::catalog
