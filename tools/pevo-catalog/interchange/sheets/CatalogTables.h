#pragma once
// The catalogue as tables, for people who keep it in a spreadsheet: one
// table each of categories (with code paths and standard codes), property
// uses per category (flags and narrowed values), properties, values with
// their codes, and units; written as one XLSX workbook or as CSV files,
// and read back from either.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/interchange/sheets/TableRows.h"

namespace pevo::catalog::interchange {

// Writes the tables of `catalog` as CSV files (RFC 4180, UTF-8) into
// `directory`, creating it, each file replaced whole (common/AtomicFile.h),
// naming in `notCarried` (when given) what the tables cannot carry
// (CatalogAsTables). Throws Failure (Refused) naming the file that could
// not be written and why.
void ExportCsvTables(const authoring::CatalogDef& catalog, const std::filesystem::path& directory,
                     std::vector<std::string>* notCarried = nullptr);

// Writes the tables of `catalog` as one XLSX workbook at `file`, a sheet per
// table, replaced whole (common/AtomicFile.h), naming in `notCarried` what
// they cannot carry, as above. Throws Failure (Refused) when the workbook
// cannot be written, naming it and why, or when this
// build has no XLSX support (XlsxExportAvailable).
void ExportXlsxWorkbook(const authoring::CatalogDef& catalog, const std::filesystem::path& file,
                        std::vector<std::string>* notCarried = nullptr);

// True when this build can write XLSX workbooks (it was built with
// libxlsxwriter; the Windows build is not).
bool XlsxExportAvailable();

// The catalogue of the CSV tables in `directory`, checked as `build` checks
// a catalogue (with its derived ids, which it then leaves out again);
// ImportedDocument.h writes its authoring document. Throws SourceError
// naming the file, row and column of the first fault. Adds to `warnings`
// (when given), each named by its cell, what was read but not taken: an
// `allowedTexts` cell that is not the texts of its row's `allowed` numbers
// (AllowedTextsCheck.h).
authoring::CatalogDef ReadCsvTables(const std::filesystem::path& directory,
                                    std::vector<std::string>* warnings = nullptr);

// The catalogue of the tables that `open` opens, checked and warned of as
// ReadCsvTables does; messages name the places the rows give.
authoring::CatalogDef ReadTables(const TableOpener& open, std::vector<std::string>* warnings = nullptr);

// The catalogue of the sheets of the XLSX workbook at `file`
// (XlsxWorkbookRows.h reads them), checked as above; messages name cells
// as "values!B7", warnings as above. Throws Failure (Refused) in a build
// without the XLSX import (XlsxImportAvailable).
authoring::CatalogDef ReadXlsxWorkbook(const std::filesystem::path& file, std::vector<std::string>* warnings = nullptr);

// True when this build can read XLSX workbooks (it has libzip and expat).
bool XlsxImportAvailable();

// The authoring document ("pevo-catalog-authoring/1") of those tables.
nlohmann::json ImportCsvTables(const std::filesystem::path& directory);

}  // namespace pevo::catalog::interchange
