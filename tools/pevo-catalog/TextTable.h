#pragma once
// A plain-text table for people: columns padded to their widest cell.

#include <ostream>
#include <string>
#include <vector>

namespace pevo::catalog {

class TextTable {
public:
  explicit TextTable(std::vector<std::string> headings);

  // One row of UTF-8 cells, as many as there are headings.
  void AddRow(std::vector<std::string> cells);

  // Writes the headings and rows, each line after `indent`.
  void Print(std::ostream& out, const std::string& indent) const;

private:
  std::vector<std::vector<std::string>> m_rows;  // headings first
};

}  // namespace pevo::catalog
