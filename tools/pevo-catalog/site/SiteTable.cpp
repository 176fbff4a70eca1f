/*
 * Builds the HTML of a table as strings, in three parts that the caller joins in order: the
 * opening with its head, any number of rows, then the closing. The column names given at
 * construction drive both the head and the rows, where they set how far a last cell spans and, in
 * a table of cards, the label of each cell.
 */
#include "tools/pevo-catalog/site/SiteTable.h"

#include <utility>

#include "tools/pevo-catalog/site/SiteEscaping.h"

namespace pevo::catalog::site {

// The class name is copied, but the columns stay views, so the text of their names must outlive
// the table.
SiteTable::SiteTable(std::string_view className, std::vector<std::string_view> columns, bool cards)
    : m_className(className), m_columns(std::move(columns)), m_cards(cards) {}

// The "cards" class added here is what the style sheet's phone rules select; without it the
// data-label attributes of the rows have no effect there.
std::string SiteTable::OpenHtml() const {
  std::string html = "<div class=\"table-scroll\"><table class=\"" + HtmlAttribute(m_className);
  if (m_cards) html += " cards";
  html += "\"><thead><tr>";
  for (const std::string_view column : m_columns) html += "<th scope=\"col\">" + HtmlText(column) + "</th>";
  return html + "</tr></thead><tbody>";
}

std::string SiteTable::CloseHtml() const { return "</tbody></table></div>\n"; }

// Ids, labels and column names are escaped here, while a cell's HTML goes in as it is, so the
// caller must have escaped its text already.
std::string SiteTable::RowHtml(const std::vector<TableCell>& cells, std::string_view id) const {
  std::string html = id.empty() ? "<tr>" : "<tr id=\"" + HtmlAttribute(id) + "\">";
  // The shorter list ends the loop: cells beyond the last column are dropped, and a row without
  // cells comes out as an empty tr.
  for (std::size_t column = 0; column < cells.size() && column < m_columns.size(); ++column) {
    const TableCell& cell = cells[column];
    const bool header = cell.kind == TableCell::Kind::kRowHeader;
    html += header ? "<th scope=\"row\"" : "<td";
    if (cell.kind == TableCell::Kind::kNumber) html += " class=\"number\"";
    // Only the last cell given can span. With 5 columns and 3 cells, the cell at index 2 gets 5 -
    // 2 = 3; with 5 cells, the last gets 5 - 4 = 1 and no colspan is written.
    const std::size_t span = column + 1 == cells.size() ? m_columns.size() - column : 1;
    if (span > 1) html += " colspan=\"" + std::to_string(span) + "\"";
    // A cell that spans columns belongs to none of them: it has no label.
    if (m_cards && span == 1) html += " data-label=\"" + HtmlAttribute(m_columns[column]) + "\"";
    html += ">" + cell.html + (header ? "</th>" : "</td>");
  }
  return html + "</tr>";
}

}  // namespace pevo::catalog::site
