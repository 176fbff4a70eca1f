/*
 * Collects rows of cells and prints them in aligned columns. Widths are measured over all rows at
 * print time, in display columns rather than bytes.
 */
#include "tools/pevo-catalog/TextTable.h"

#include <algorithm>

#include "tools/pevo-catalog/DisplayWidth.h"

namespace pevo::catalog {

TextTable::TextTable(std::vector<std::string> headings) { m_rows.push_back(std::move(headings)); }

void TextTable::AddRow(std::vector<std::string> cells) {
  // Missing cells become empty and surplus ones are dropped, so Print can index its widths by
  // column.
  cells.resize(m_rows.front().size());
  m_rows.push_back(std::move(cells));
}

void TextTable::Print(std::ostream& out, const std::string& indent) const {
  std::vector<std::size_t> widths(m_rows.front().size(), 0);
  for (const auto& row : m_rows) {
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], DisplayColumns(row[i]));
  }
  for (const auto& row : m_rows) {
    std::string line = indent;
    for (std::size_t i = 0; i < row.size(); ++i) {
      line += row[i];
      // Two spaces separate columns: a cell 3 wide in a column of 5 gets 4.
      if (i + 1 < row.size()) line.append(widths[i] - DisplayColumns(row[i]) + 2, ' ');
    }
    // For a line of spaces alone, npos + 1 wraps to 0 and the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);  // an empty last cell leaves no padding
    out << line << '\n';
  }
}

}  // namespace pevo::catalog
