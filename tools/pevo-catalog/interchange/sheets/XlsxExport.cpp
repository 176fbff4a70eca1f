// The catalogue's tables written as one XLSX workbook with libxlsxwriter: a
// sheet per table, its header row bold, frozen and filtered, its columns as
// wide as their texts.

#include <xlsxwriter.h>

#include <algorithm>
#include <memory>

#include "tools/pevo-catalog/DisplayWidth.h"
#include "tools/pevo-catalog/common/AtomicFile.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/interchange/sheets/CatalogTableRows.h"
#include "tools/pevo-catalog/interchange/sheets/CatalogTables.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::catalog::interchange {
namespace {

// A column is never made wider than this many characters; longer texts wrap
// out of sight as in any spreadsheet.
constexpr std::size_t kMaxColumnWidth = 60;

// Frees a workbook that was not written.
struct WorkbookFree {
  void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};
using Workbook = std::unique_ptr<lxw_workbook, WorkbookFree>;

// The width of `column`: its longest text, its title with room for the
// filter's button, at most kMaxColumnWidth.
std::size_t ColumnWidth(const FilledTable& table, std::size_t column) {
  std::size_t width = DisplayColumns(table.spec.columns[column]) + 3;
  for (const auto& cells : table.rows) width = std::max(width, DisplayColumns(cells[column].text) + 1);
  return std::min(width, kMaxColumnWidth);
}

class SheetWriter {
public:
  SheetWriter(lxw_workbook* workbook, const std::filesystem::path& file)
      : workbook_(workbook), file_(file), header_(workbook_add_format(workbook)) {
    if (header_ == nullptr) Fail(LXW_ERROR_MEMORY_MALLOC_FAILED);
    format_set_bold(header_);
  }

  void Write(const FilledTable& table) const {
    const std::string name(table.spec.name);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook_, name.c_str());
    if (sheet == nullptr) Fail(LXW_ERROR_MEMORY_MALLOC_FAILED);
    if (table.rows.size() >= LXW_ROW_MAX) Fail(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    const auto columns = static_cast<lxw_col_t>(table.spec.columns.size());
    // The columns are set before the rows, which the workbook's constant
    // memory mode writes out as they come.
    for (lxw_col_t column = 0; column < columns; ++column) {
      const auto width = static_cast<double>(ColumnWidth(table, column));
      Check(worksheet_set_column(sheet, column, column, width, nullptr));
    }
    for (lxw_col_t column = 0; column < columns; ++column) {
      const std::string title(table.spec.columns[column]);
      Check(worksheet_write_string(sheet, 0, column, title.c_str(), header_));
    }
    lxw_row_t row = 1;
    for (const auto& cells : table.rows) {
      for (lxw_col_t column = 0; column < columns; ++column) {
        if (const lxw_error error = WriteCell(sheet, row, column, cells[column]); error != LXW_NO_ERROR) {
          Fail(error, name + ", row " + std::to_string(row + 1) + ", column \"" +
                          std::string(table.spec.columns[column]) + "\": ");
        }
      }
      ++row;
    }
    worksheet_freeze_panes(sheet, 1, 0);
    Check(worksheet_autofilter(sheet, 0, 0, row - 1, columns - 1));
  }

private:
  static lxw_error WriteCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const TableCell& cell) {
    switch (cell.kind) {
      case TableCell::Kind::kEmpty: return LXW_NO_ERROR;
      // libxlsxwriter writes an empty string as no cell at all: an empty text
      // is a formula whose value is the empty text, so that it reads back.
      case TableCell::Kind::kText:
        if (cell.text.empty()) return worksheet_write_formula_str(sheet, row, column, "=\"\"", nullptr, "");
        return worksheet_write_string(sheet, row, column, cell.text.c_str(), nullptr);
      case TableCell::Kind::kNumber: return worksheet_write_number(sheet, row, column, std::stod(cell.text), nullptr);
      case TableCell::Kind::kFlag: return worksheet_write_boolean(sheet, row, column, cell.text == kTrueText, nullptr);
    }
    return LXW_NO_ERROR;
  }

  void Check(lxw_error error) const {
    if (error != LXW_NO_ERROR) Fail(error);
  }

  // Throws the error, naming the file and, where given, the cell.
  [[noreturn]] void Fail(lxw_error error, const std::string& cell = {}) const {
    throw Failure(FailureKind::Refused, "cannot write " + PathText(file_) + ": " + cell + lxw_strerror(error));
  }

  lxw_workbook* workbook_;
  const std::filesystem::path& file_;
  lxw_format* header_;
};

}  // namespace

void ExportXlsxWorkbook(const authoring::CatalogDef& catalog, const std::filesystem::path& file,
                        std::vector<std::string>* notCarried) {
  const std::vector<FilledTable> tables = CatalogAsTables(catalog, notCarried);
  // Written beside `file` and moved into its place whole: a failed export
  // leaves no half-written workbook there. Creating the temporary first
  // finds an unwritable place before libxlsxwriter (which would report it
  // on standard error) tries.
  TemporaryFile partial(file);
  partial.Close();  // libxlsxwriter opens it itself
  // Constant memory: each row is written out once the next begins, and
  // texts are kept in their cells instead of a table of shared strings.
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  // libxlsxwriter takes the name in UTF-8 (on Windows too).
  Workbook workbook(workbook_new_opt(PathText(partial.path()).c_str(), &options));
  if (!workbook) throw Failure(FailureKind::Refused, "cannot write " + PathText(file) + ": out of memory");
  const SheetWriter writer(workbook.get(), file);
  for (const FilledTable& table : tables) writer.Write(table);
  // Closing writes the file and frees the workbook, whether it succeeds or not.
  if (const lxw_error error = workbook_close(workbook.release()); error != LXW_NO_ERROR)
    throw Failure(FailureKind::Refused, "cannot write " + PathText(file) + ": " + lxw_strerror(error));
  partial.Commit();
}

bool XlsxExportAvailable() { return true; }

}  // namespace pevo::catalog::interchange
