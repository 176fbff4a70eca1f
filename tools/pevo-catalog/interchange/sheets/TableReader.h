#pragma once
// One table read row by row (from a CSV file or a workbook's sheet), each
// cell by its column and type. The header row names the columns, in any
// order; a column left out of it reads as empty in every row. Every refusal
// is a SourceError naming the table, the row and the column.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/pevo-catalog/interchange/sheets/TableRows.h"

namespace pevo::catalog::interchange {

class TableReader {
public:
  // Reads the header of `rows`, the rows of `table`. Refuses an empty
  // table, and a header that names a column `table` lacks, names one twice,
  // or leaves out one of `required`.
  TableReader(std::unique_ptr<TableRows> rows, const TableSpec& table, std::initializer_list<int> required);

  // Moves to the next row, skipping blank lines; false after the last.
  // Refuses a row with another number of cells than the header (and what
  // the rows refuse).
  bool Next();

  // The place of the current row ("units.csv, row 3") and of its cell in
  // `column` ("units.csv, row 3, column \"number\"").
  std::string RowPlace() const { return rows_->RowPlace(); }
  authoring::Place KeptRowPlace() const { return rows_->KeptRowPlace(); }
  std::string PlaceOf(int column) const;

  // The cell's text; none for an empty cell, unless it was written in
  // quotes (`""`, an empty text).
  std::optional<std::string> OptionalText(int column) const;

  // The cell's text; none for an empty cell, quoted or not.
  std::optional<std::string> OptionalNonEmptyText(int column) const;

  // The cell's text, empty for an empty cell.
  std::string RequiredText(int column) const;

  // The cell's text; refused when empty.
  std::string RequiredNonEmptyText(int column) const;

  // The cell as an integer from -32768 to 32767; none for an empty cell,
  // refused for anything else.
  std::optional<std::int16_t> OptionalShort(int column) const;

  // As OptionalShort, refused when empty.
  std::int16_t RequiredShort(int column) const;

  // The cell as a flag, "true" or "false" in any case; `fallback` for an
  // empty cell, refused for anything else.
  bool FlagOr(int column, bool fallback) const;

private:
  const CsvField* Cell(int column) const;
  [[noreturn]] void Fail(int column, const std::string& message) const;

  const TableSpec& table_;
  std::unique_ptr<TableRows> rows_;
  std::vector<int> fieldOfColumn_;  // the field index of each column, -1 where the header lacks it
  std::size_t headerWidth_ = 0;
  std::vector<CsvField> fields_;
};

}  // namespace pevo::catalog::interchange
