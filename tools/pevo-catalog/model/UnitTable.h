#pragma once
// A property's unit resolved against the catalogue's unit table, one way
// for every command: a unit type is a number, or the text of a unit of the
// table that stands for its number.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"

namespace pevo::catalog {

class UnitTable {
public:
  // The units of `catalog`, which must outlive the table. Of two units with
  // one text the first stands (as the unit table query keeps the first
  // record of a text), and of two with one number the first gives its text.
  explicit UnitTable(const authoring::CatalogDef& catalog);

  // The number a property's unit type stands for: its number, else that of
  // its unit text; none when it has neither, or a text the table lacks.
  std::optional<std::int16_t> NumberOf(const authoring::PropertyDef& property) const;

  // The text of unit `number`; none when no unit has it.
  std::optional<std::string> TextOf(std::int16_t number) const;

  // How a property's unit is shown: its unit text, else the text of its
  // number, else the number itself; empty when it has no unit type.
  std::string Shown(const authoring::PropertyDef& property) const;

private:
  std::unordered_map<std::string_view, std::int16_t> numberOfText_;
  std::unordered_map<std::int16_t, std::string_view> textOfNumber_;
};

}  // namespace pevo::catalog
