#pragma once
// The rows of one table's CSV file in a directory of tables.

#include <filesystem>
#include <memory>

#include "tools/pevo-catalog/interchange/sheets/TableRows.h"

namespace pevo::catalog::interchange {

// The rows of the file of `table` in `directory` (CsvTableFile.h). Refuses
// a file that is missing or not a regular file, and, at its end, one that
// could not be read whole (a failed read, or a file that changed while it
// was read).
std::unique_ptr<TableRows> OpenCsvTableRows(const std::filesystem::path& directory, const TableSpec& table);

}  // namespace pevo::catalog::interchange
