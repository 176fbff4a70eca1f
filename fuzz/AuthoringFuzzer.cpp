// libFuzzer target: arbitrary bytes read as an authoring source document
// and compiled. A refusal must be a SourceError (any other exception is a
// fault); what the compiler accepts must compile again at record level and
// come back to the same records when written back in the authoring form.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz/SourceDocumentInput.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<nlohmann::json> document = qbase::fuzz::ReadFuzzedDocument({data, size});
  if (!document) return 0;
  nlohmann::json records;
  try {
    records = pevo::catalog::CompileAuthoringSource(*document);
  } catch (const pevo::catalog::SourceError&) {
    return 0;
  }
  // A SourceError from here on is a fault of the compilers: it escapes.
  (void)pevo::catalog::CompileRecordSource(records);
  if (pevo::catalog::CompileAuthoringSource(pevo::catalog::DecompileToAuthoring(records)) != records) std::abort();
  return 0;
}
