// The catalogue's tables written as CSV files, one per table.

#include <system_error>

#include "tools/pevo-catalog/common/AtomicFile.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/interchange/sheets/CatalogTableRows.h"
#include "tools/pevo-catalog/interchange/sheets/CatalogTables.h"
#include "tools/pevo-catalog/interchange/sheets/CsvRecords.h"
#include "tools/pevo-catalog/interchange/sheets/CsvTableFile.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::catalog::interchange {
namespace {

// Builds the whole file in memory: a header record of column names, then one record per row. A
// table without rows still gives its header.
std::string CsvTextOf(const FilledTable& table) {
  std::string text;
  std::vector<CsvField> fields;
  for (const std::string_view column : table.spec.columns) fields.push_back({std::string(column), false});
  AppendCsvRecord(text, fields);
  for (const auto& row : table.rows) {
    fields.clear();
    // The flag tells a text cell from the other kinds: a text "" and an empty cell have the same
    // characters, as do a text "5" and a number 5.
    for (const TableCell& cell : row) fields.push_back({cell.text, cell.kind == TableCell::Kind::kText});
    AppendCsvRecord(text, fields);
  }
  return text;
}

}  // namespace

void ExportCsvTables(const authoring::CatalogDef& catalog, const std::filesystem::path& directory,
                     std::vector<std::string>* notCarried) {
  // Filled before the disk is touched, so a catalogue that CatalogAsTables refuses creates no
  // directory and replaces no file.
  const std::vector<FilledTable> tables = CatalogAsTables(catalog, notCarried);
  std::error_code error;
  // A directory that already exists is no error here; the error_code form lets a real one be
  // reported as a Failure naming the path.
  std::filesystem::create_directories(directory, error);
  if (error) throw Failure(FailureKind::Refused, "cannot create " + PathText(directory) + ": " + error.message());
  for (const FilledTable& table : tables) WriteFileAtomically(CsvTableFile(directory, table.spec), CsvTextOf(table));
}

}  // namespace pevo::catalog::interchange
