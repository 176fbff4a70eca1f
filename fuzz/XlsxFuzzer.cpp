// libFuzzer target: arbitrary bytes imported as an XLSX workbook, as
// `import --from xlsx` reads one, to its authoring document. A refusal
// must be a SourceError (any other exception is a fault). The mutator
// (ZipPartMutator.h) mutates the parts inside the archive, so that inputs
// reach the sheet reader and not only libzip's checks.

#include <cstdint>
#include <string>

#include "fuzz/FuzzDirectory.h"
#include "fuzz/ZipPartMutator.h"
#include "tools/pevo-catalog/authoring/SourceError.h"
#include "tools/pevo-catalog/interchange/ImportedDocument.h"
#include "tools/pevo-catalog/interchange/sheets/CatalogTables.h"

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
  return qbase::fuzz::MutateZipPart(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace interchange = pevo::catalog::interchange;
  const std::filesystem::path file = qbase::fuzz::WorkDirectory() / "workbook.xlsx";
  qbase::fuzz::WriteFile(file, {data, size});
  try {
    std::string document;
    interchange::WriteImportedDocument(interchange::ReadXlsxWorkbook(file),
                                       [&document](std::string_view piece) { document += piece; });
  } catch (const pevo::catalog::SourceError&) {
  }
  return 0;
}
