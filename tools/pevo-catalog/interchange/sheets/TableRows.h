#pragma once
// The rows of one table as a table reader takes them, whatever holds them
// (a CSV file, a workbook's sheet): each row its cells from the first
// column on, and the places that messages name.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/pevo-catalog/authoring/Place.h"
#include "tools/pevo-catalog/interchange/sheets/CsvRecords.h"
#include "tools/pevo-catalog/interchange/sheets/TableColumns.h"

namespace pevo::catalog::interchange {

class TableRows {
public:
  virtual ~TableRows() = default;

  // Reads the next row into `fields`, at most `maxFields` of them; false
  // after the last. A row with no cell at all is one empty field. Throws
  // SourceError naming the place of a fault.
  virtual bool Next(std::vector<CsvField>& fields, std::size_t maxFields) = 0;

  // Names the columns (the header's cells, in order) for the messages.
  virtual void NameColumns(std::vector<std::string> names) = 0;

  // The place of the table ("units.csv"), of the row last read ("units.csv,
  // row 3") and of its field `index` ("units.csv, row 3, column \"number\"").
  virtual std::string TablePlace() const = 0;
  virtual std::string RowPlace() const = 0;
  virtual std::string PlaceOf(std::size_t index) const = 0;

  // The place of the row last read as the model keeps it: the same text as
  // RowPlace(), held as the row's number.
  virtual authoring::Place KeptRowPlace() const = 0;
};

// Opens the rows of one table; throws SourceError where the table is not
// there or cannot be read.
using TableOpener = std::function<std::unique_ptr<TableRows>(const TableSpec& table)>;

}  // namespace pevo::catalog::interchange
