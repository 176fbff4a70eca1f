// The XLSX export of a build made without libxlsxwriter (the Windows cross
// build has none): it says so.

#include <stdexcept>

#include "tools/pevo-catalog/interchange/sheets/CatalogTables.h"

namespace pevo::catalog::interchange {

void ExportXlsxWorkbook(const authoring::CatalogDef&, const std::filesystem::path&, std::vector<std::string>*) {
  throw std::runtime_error("this build has no XLSX support (it was built without libxlsxwriter); export CSV instead");
}

bool XlsxExportAvailable() { return false; }

}  // namespace pevo::catalog::interchange
