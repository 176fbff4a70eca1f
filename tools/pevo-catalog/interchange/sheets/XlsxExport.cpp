// The catalogue's tables written as one XLSX workbook with libxlsxwriter: a
// sheet per table, its header row bold, frozen and filtered, its columns as
// wide as their texts.

#include <xlsxwriter.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>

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

// The width `text` takes on screen, in characters: one per code point, two
// for the wide characters of East Asian scripts.
std::size_t DisplayWidth(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // U+1100 and above, most of it wide: Hangul, CJK, full-width forms.
    width += (length >= 3 && lead >= 0xE1) ? 2 : 1;
    i += length;
  }
  return width;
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
    const auto columns = static_cast<lxw_col_t>(table.spec.columns.size());
    std::vector<std::size_t> widths(columns);
    for (lxw_col_t column = 0; column < columns; ++column) {
      const std::string title(table.spec.columns[column]);
      Check(worksheet_write_string(sheet, 0, column, title.c_str(), header_));
      widths[column] = DisplayWidth(title) + 3;  // room for the filter's button
    }
    lxw_row_t row = 1;
    for (const auto& cells : table.rows) {
      if (row > LXW_ROW_MAX - 1) Fail(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
      for (lxw_col_t column = 0; column < columns; ++column) {
        WriteCell(sheet, row, column, cells[column]);
        widths[column] = std::max(widths[column], DisplayWidth(cells[column].text) + 1);
      }
      ++row;
    }
    for (lxw_col_t column = 0; column < columns; ++column) {
      const auto width = static_cast<double>(std::min(widths[column], kMaxColumnWidth));
      Check(worksheet_set_column(sheet, column, column, width, nullptr));
    }
    worksheet_freeze_panes(sheet, 1, 0);
    Check(worksheet_autofilter(sheet, 0, 0, row - 1, columns - 1));
  }

private:
  void WriteCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const TableCell& cell) const {
    switch (cell.kind) {
      case TableCell::Kind::kEmpty: return;
      case TableCell::Kind::kText:
        Check(worksheet_write_string(sheet, row, column, cell.text.c_str(), nullptr));
        return;
      case TableCell::Kind::kNumber:
        Check(worksheet_write_number(sheet, row, column, std::stod(cell.text), nullptr));
        return;
      case TableCell::Kind::kFlag:
        Check(worksheet_write_boolean(sheet, row, column, cell.text == kTrueText, nullptr));
        return;
    }
  }

  void Check(lxw_error error) const {
    if (error != LXW_NO_ERROR) Fail(error);
  }

  [[noreturn]] void Fail(lxw_error error) const {
    throw std::runtime_error("cannot write " + PathText(file_) + ": " + lxw_strerror(error));
  }

  lxw_workbook* workbook_;
  const std::filesystem::path& file_;
  lxw_format* header_;
};

// The file the workbook is written to before it takes `file`'s place, so
// that a failed export leaves no half-written workbook there. Creating it
// first finds an unwritable place before libxlsxwriter (which would report
// it on standard error) tries.
class PartialFile {
public:
  explicit PartialFile(const std::filesystem::path& file) : path_(file) {
    path_ += ".partial";
    if (!std::ofstream(path_, std::ios::binary | std::ios::trunc)) {
      throw std::runtime_error("cannot write " + PathText(file) + ": cannot create " + PathText(path_));
    }
  }
  ~PartialFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;

  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

}  // namespace

void ExportXlsxWorkbook(const authoring::CatalogDef& catalog, const std::filesystem::path& file) {
  const std::vector<FilledTable> tables = CatalogAsTables(catalog);
  const PartialFile partial(file);
  Workbook workbook(workbook_new(partial.path().c_str()));
  if (!workbook) throw std::runtime_error("cannot write " + PathText(file) + ": out of memory");
  const SheetWriter writer(workbook.get(), file);
  for (const FilledTable& table : tables) writer.Write(table);
  // Closing writes the file and frees the workbook, whether it succeeds or not.
  if (const lxw_error error = workbook_close(workbook.release()); error != LXW_NO_ERROR)
    throw std::runtime_error("cannot write " + PathText(file) + ": " + lxw_strerror(error));
  std::error_code error;
  std::filesystem::rename(partial.path(), file, error);
  if (error) throw std::runtime_error("cannot write " + PathText(file) + ": " + error.message());
}

bool XlsxExportAvailable() { return true; }

}  // namespace pevo::catalog::interchange
