// The XLSX import of a build made without libzip or expat (the Windows
// cross build has neither): it says so.

#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/interchange/sheets/CatalogTables.h"

namespace pevo::catalog::interchange {

authoring::CatalogDef ReadXlsxWorkbook(const std::filesystem::path&, std::vector<std::string>*) {
  throw Failure(FailureKind::Refused,
                "this build has no XLSX import (it was built without libzip and expat); import the CSV tables instead");
}

bool XlsxImportAvailable() { return false; }

}  // namespace pevo::catalog::interchange
