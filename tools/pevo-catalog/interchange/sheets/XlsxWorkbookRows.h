#pragma once
// The sheets of an XLSX workbook as the rows of the tables of the same
// names: xl/workbook.xml names the sheets, xl/_rels/workbook.xml.rels gives
// their parts, xl/sharedStrings.xml the shared texts, and each sheet's part
// its rows, each cell by its reference ("B7"). A text cell (shared, inline
// or a formula's text) reads as text, empty or not; a number as its
// digits; a flag as "true" or "false"; a cell with no value as none. Parts
// are read within the archive's bounds (XlsxArchive.h) and as XML with no
// document type declaration and bounded nesting (XmlTree.h). The texts
// the workbook's cells take from the shared strings, counted at each use,
// may come to no more than one part may hold (kMaxXlsxPartBytes).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/pevo-catalog/interchange/ids/XmlTree.h"
#include "tools/pevo-catalog/interchange/sheets/TableRows.h"
#include "tools/pevo-catalog/interchange/sheets/XlsxArchive.h"

namespace pevo::catalog::interchange {

// The largest row and column number a sheet may hold (those of Excel).
inline constexpr std::size_t kMaxXlsxRow = 1048576;
inline constexpr std::size_t kMaxXlsxColumn = 16384;

class XlsxWorkbookRows {
public:
  // Opens the workbook at `file` and reads its sheet names and shared
  // texts. Throws SourceError (naming `name`, the part and the line) for
  // a file that is no zip archive or lacks the workbook's parts, and for
  // a part that is not well-formed XML.
  XlsxWorkbookRows(const std::filesystem::path& file, std::string name);

  // The rows of the sheet named as `table`, read whole. Places are
  // "SHEET!B7" (a cell) and "SHEET!7:7" (a row). Refuses a missing sheet,
  // naming the sheets there are, a cell whose reference is not one,
  // repeats or comes out of order, or whose value cannot be read, a row past
  // kMaxXlsxRow, and shared texts past their bound (above).
  std::unique_ptr<TableRows> Open(const TableSpec& table);

private:
  struct Sheet {
    std::string name;
    std::string part;
  };
  // The root of part `part` as XML (XmlTree.h, `ended` as there); an empty
  // element when the part is missing and not `required`.
  XmlElement ReadXmlPart(const std::string& part, bool required, const XmlElementEnded& ended = {});

  XlsxArchive archive_;
  std::vector<Sheet> sheets_;
  std::vector<std::string> sharedStrings_;
  std::uint64_t sharedTextRead_ = 0;  // what cells took of the shared strings, each use counted
};

}  // namespace pevo::catalog::interchange
