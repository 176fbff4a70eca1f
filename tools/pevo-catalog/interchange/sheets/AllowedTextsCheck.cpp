/*
 * Compares the texts a person wrote beside a use's allowed numbers with the texts those numbers
 * really have. Note collects the cells while rows are read; Check runs afterwards, once the
 * properties are known, and only adds warnings, never changing a use.
 */
#include "tools/pevo-catalog/interchange/sheets/AllowedTextsCheck.h"

#include <unordered_map>

#include "tools/pevo-catalog/authoring/JsonFields.h"
#include "tools/pevo-catalog/authoring/PersonNames.h"

namespace pevo::catalog::interchange {

void AllowedTextsCheck::Note(const TableReader& table, const authoring::PropertyUseDef& use) {
  using namespace propertyUses;
  // The cell keeps its own copies of the place and the numbers, as Check runs without the table or
  // the use.
  if (auto text = table.OptionalNonEmptyText(kAllowedTexts))
    m_cells.push_back({use.property, use.allowed, std::move(*text), table.PlaceOf(kAllowedTexts)});
}

void AllowedTextsCheck::Check(const std::vector<authoring::PropertyDef>& properties,
                              std::vector<std::string>& warnings) const {
  if (m_cells.empty()) return;
  std::unordered_map<std::string, const authoring::PropertyDef*> byName;
  for (const authoring::PropertyDef& property : properties) byName.emplace(property.ReferenceName(), &property);
  // Keyed by property, so several cells narrowing one property share a single ValueNames.
  std::unordered_map<const authoring::PropertyDef*, authoring::ValueNames> valueNames;  // made as cells need them
  for (const Cell& cell : m_cells) {
    const auto found = byName.find(cell.property);
    if (found == byName.end()) continue;  // refused by the catalogue's checks
    // With no numbers there is nothing to compare the text with, so it gets a warning of its own.
    if (cell.allowed.empty()) {
      warnings.push_back(cell.place +
                         ": column \"allowed\" is empty, which offers every value; narrow the list "
                         "there by the values' numbers (this column only shows their texts)");
      continue;
    }
    const std::string named =
        valueNames.try_emplace(found->second, *found->second).first->second.ListText(cell.allowed);
    if (cell.text != named)
      warnings.push_back(cell.place + ": " + authoring::Quoted(cell.text) + " is not what column \"allowed\" names, " +
                         authoring::Quoted(named) + "; its numbers were taken");
  }
}

}  // namespace pevo::catalog::interchange
