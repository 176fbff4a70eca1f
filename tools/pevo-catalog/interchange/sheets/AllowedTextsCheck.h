#pragma once
// The `allowedTexts` cells of the property-uses table: the texts of the
// values a use narrows its property's list to, written beside the numbers
// for a person. The numbers decide; a cell that a row gives is checked
// against them, so that a text edited in place of a number is warned of
// rather than lost in silence (and a value renamed since does not stop the
// import).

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

  // Adds to `warnings`, named by its cell, each cell noted that is not the
  // texts of its use's allowed numbers as authoring::ValueListText reads
  // them. `properties` are checked as a build checks them (every use's
  // property and allowed number is there).
  void Check(const std::vector<authoring::PropertyDef>& properties, std::vector<std::string>& warnings) const;

private:
  struct Cell {
    std::string property;
    std::vector<std::int16_t> allowed;
    std::string text;
    std::string place;
  };
  std::vector<Cell> m_cells;
};

}  // namespace pevo::catalog::interchange
