#pragma once
// The `allowedTexts` cells of the property-uses table: the texts of the
// values a use narrows its property's list to, written beside the numbers
// for a person. The numbers decide; a cell that a row gives is checked
// against them, so that a text edited in place of a number is refused
// rather than lost.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/interchange/sheets/TableReader.h"

namespace pevo::catalog::interchange {

class AllowedTextsCheck {
public:
  // Notes the `allowedTexts` cell of the row `table` has read into `use`,
  // unless it is empty.
  void Note(const TableReader& table, const authoring::PropertyUseDef& use);

  // Refuses, at its cell, the first cell noted that is not the texts of
  // its use's allowed numbers as authoring::ValueListText reads them.
  // `properties` are checked as a build checks them (every use's property
  // and allowed number is there).
  void Check(const std::vector<authoring::PropertyDef>& properties) const;

private:
  struct Cell {
    std::string property;
    std::vector<std::int16_t> allowed;
    std::string text;
    std::string place;
  };
  std::vector<Cell> cells_;
};

}  // namespace pevo::catalog::interchange
