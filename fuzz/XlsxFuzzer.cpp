// libFuzzer target: arbitrary bytes imported as an XLSX workbook, as
// `import --from xlsx` reads one, to its authoring document. A refusal
// must be a SourceError (any other exception is a fault), and the document
// of a workbook it takes must compile, as `build` compiles it. The mutator
// (ZipPartMutator.h) mutates the parts inside the archive, so that inputs
// reach the sheet reader and not only libzip's checks.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzDirectory.h"
#include "fuzz/ZipPartMutator.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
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
  std::string document;
  try {
    interchange::WriteImportedDocument(interchange::ReadXlsxWorkbook(file),
                                       [&document](std::string_view piece) { document += piece; });
  } catch (const pevo::catalog::SourceError&) {
    return 0;
  }
  // The import checked the catalogue as `build` does: a SourceError from
  // here on is a fault, and escapes.
  (void)pevo::catalog::CompileAuthoringSource(nlohmann::json::parse(document));
  return 0;
}
