// The workbook of the sample read back with openpyxl: the tables of the
// CSV export, a sheet each, with typed cells, a frozen and filtered header
// row and columns as wide as their texts.

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/ScratchDirectory.h"
#include "tools/pevo-catalog/interchange/sheets/CatalogTableRows.h"
#include "tools/pevo-catalog/interchange/sheets/CatalogTables.h"
#include "tools/pevo-catalog/model/CatalogInput.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::catalog::interchange {
namespace {

using nlohmann::json;

// What openpyxl reads from `workbook` (see read_workbook.py).
json ReadBack(const test::ScratchDirectory& scratch, const std::filesystem::path& workbook) {
  const std::filesystem::path out = scratch / "workbook.json";
  // The single quotes keep a path with spaces as one shell argument; the script's output goes to a
  // file in the scratch directory, which is parsed below.
  const std::string command = "/usr/bin/python3 '" PEVO_TOOL_TEST_DATA "/sheets/read_workbook.py' '" +
                              workbook.string() + "' > '" + out.string() + "'";
  // On failure the caller gets an empty array, so its check of the sheet count ends the test and
  // no partial output is parsed.
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << "could not read the workbook back (python3-openpyxl, scripts/install-deps.sh): " << command;
    return json::array();
  }
  return json::parse(std::ifstream(out));
}

// Gives the JSON value that the cell must have when read back, so that type counts as well as
// text: the number 5 is not the string "5", and a flag is a boolean.
json CellValue(const TableCell& cell) {
  switch (cell.kind) {
    case TableCell::Kind::kEmpty: return nullptr;
    case TableCell::Kind::kNumber: return std::stoi(cell.text);
    case TableCell::Kind::kFlag: return cell.text == kTrueText;
    // An empty text is expected as null, the same as an empty cell.
    case TableCell::Kind::kText: return cell.text.empty() ? json(nullptr) : json(cell.text);
  }
  return nullptr;
}

// Counts the bytes that do not continue a UTF-8 character, that is, those not of the form
// 10xxxxxx. For "é", bytes C3 A9, C3 counts and A9 does not, which gives 1.
std::size_t CodePoints(const std::string& text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

TEST(XlsxExport, WorkbookHoldsTheTablesWithFrozenFilteredHeaders) {
  if (!XlsxExportAvailable()) GTEST_SKIP() << "this build has no XLSX support";
  std::istringstream none;
  const authoring::CatalogDef sample = LoadCatalogModel(PEVO_SAMPLE_SOURCE, none).catalog;
  const test::ScratchDirectory scratch;
  ExportXlsxWorkbook(sample, scratch / "sample.xlsx");
  const json sheets = ReadBack(scratch, scratch / "sample.xlsx");

  const std::vector<FilledTable> tables = CatalogAsTables(sample);
  // Fatal, because the loop indexes the sheets by table number; the sheets must also come in the
  // order of the tables.
  ASSERT_EQ(sheets.size(), tables.size());
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const FilledTable& table = tables[t];
    const json& sheet = sheets[t];
    SCOPED_TRACE(std::string(table.spec.name));
    EXPECT_EQ(sheet["name"], table.spec.name);
    EXPECT_EQ(sheet["freeze"], "A2");
    // One letter is enough up to 26 columns; three columns give 'C'.
    const char lastColumn = static_cast<char>('A' + table.spec.columns.size() - 1);
    // The header takes row 1, hence the one added: three columns and ten rows of data give A1:C11.
    EXPECT_EQ(sheet["filter"], "A1:" + std::string(1, lastColumn) + std::to_string(table.rows.size() + 1));
    json expected = json::array();
    // The header row comes first, so the rows are compared with the sheet from its row 1.
    expected.push_back(json(std::vector<std::string>(table.spec.columns.begin(), table.spec.columns.end())));
    for (const auto& row : table.rows) {
      json& cells = expected.emplace_back(json::array());
      for (const TableCell& cell : row) cells.push_back(CellValue(cell));
    }
    EXPECT_EQ(sheet["rows"], expected);
    for (std::size_t column = 0; column < table.spec.columns.size(); ++column) {
      std::size_t longest = table.spec.columns[column].size();
      // Cell texts are measured in characters and not bytes, since accented letters would
      // otherwise ask for too much width.
      for (const auto& row : table.rows) longest = std::max(longest, CodePoints(row[column].text));
      // A minimum only, and capped: a text of 200 characters asks for a width of 60, and a wider
      // column passes too.
      EXPECT_GE(sheet["widths"][column].get<double>(), static_cast<double>(std::min<std::size_t>(longest, 60)))
          << table.spec.columns[column];
    }
  }
}

// A place that cannot be written, and a text longer than a cell holds: the
// message names the file (and the cell), and no workbook is left behind.
TEST(XlsxExport, RefusesClearlyWhereItCannot) {
  const test::ScratchDirectory scratch;
  authoring::CatalogDef tooLong;
  tooLong.disciplines.emplace_back().code = "D";
  // Longer than the 32767 characters that an Excel cell can hold.
  tooLong.disciplines.back().description = std::string(40000, 'x');
  // The first case fails on the missing parent directory and expects the system's own text for
  // that error. The second fails on its only discipline, which is row 2 because the header is row
  // 1.
  const struct {
    authoring::CatalogDef catalog;
    std::filesystem::path file;
    std::string message;
  } cases[] = {
      {{}, scratch / "no-such-directory" / "catalog.xlsx", std::generic_category().message(ENOENT)},
      {tooLong, scratch / "long.xlsx", "disciplines, row 2, column \"description\": "},
  };
  for (const auto& c : cases) {
    try {
      ExportXlsxWorkbook(c.catalog, c.file);
      ADD_FAILURE() << PathText(c.file) << " was written";
    } catch (const std::runtime_error& error) {
      const std::string message = error.what();
      // A build without XLSX support refuses both cases with its own message, so the checks on the
      // file and the cell do not apply.
      if (!XlsxExportAvailable()) {
        EXPECT_EQ(message.rfind("this build has no XLSX support", 0), 0u) << message;
        continue;
      }
      // A search from the end limited to position 0 is a test for a prefix: the message must begin
      // with the file's path.
      EXPECT_EQ(message.rfind("cannot write " + PathText(c.file) + ": ", 0), 0u) << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
    // The directory was empty at the start, so this catches a partial workbook, a leftover
    // temporary file or a created parent directory.
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path())) << PathText(c.file);
  }
}

}  // namespace
}  // namespace pevo::catalog::interchange
