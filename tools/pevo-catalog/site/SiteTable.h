#pragma once
// The site's tables: the head from the column names, and rows of cells in
// column order. A table of many columns is written for cards: each cell
// carries its column's name (data-label), so that the style sheet can show
// each row as a card of labelled lines on a phone's narrow screen, where
// the columns cannot fit side by side.

#include <string>
#include <string_view>
#include <vector>

namespace pevo::catalog::site {

// One cell of a row: its HTML (built with SiteEscaping.h) and how it shows.
struct TableCell {
  enum class Kind { kText, kNumber, kRowHeader };
  std::string html;
  Kind kind = Kind::kText;
};

class SiteTable {
public:
  // A table of class `className` (made by the site's code) with these
  // column names (plain text); `cards`: a table whose rows show as cards on
  // a narrow screen.
  SiteTable(std::string_view className, std::vector<std::string_view> columns, bool cards);

  // The table's start: its scrolling box, the table element and its head,
  // up to the rows.
  std::string OpenHtml() const;

  // The table's end, after the rows.
  std::string CloseHtml() const;

  // One row of `cells` in column order, with the element id `id` ("" for
  // none, else made by the site's code); when there are fewer cells than
  // columns, the last one spans the columns that remain (and, in a table of
  // cards, has no label).
  std::string RowHtml(const std::vector<TableCell>& cells, std::string_view id = "") const;

private:
  std::string m_className;
  std::vector<std::string_view> m_columns;
  bool m_cards;
};

}  // namespace pevo::catalog::site
