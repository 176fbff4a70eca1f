#pragma once
// Where a table's CSV file lies in a directory of tables.

#include <filesystem>
#include <string>

#include "tools/pevo-catalog/interchange/sheets/TableColumns.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::catalog::interchange {

// The file of `table` in `directory`: its name and ".csv".
inline std::filesystem::path CsvTableFile(const std::filesystem::path& directory, const TableSpec& table) {
  return directory / PathFromUtf8(std::string(table.name) + ".csv");
}

}  // namespace pevo::catalog::interchange
