// libFuzzer target: arbitrary bytes read as a record-level source document
// (with the position of each value), checked as the builder checks it, each
// fault found again in the file, and written back in the authoring form.
// A refusal must be a SourceError; any other exception is a fault.

#include <cstdint>
#include <span>

#include "fuzz/SourceDocumentInput.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pevo::catalog::SourcePositions positions;
  const std::optional<nlohmann::json> document = qbase::fuzz::ReadFuzzedDocument({data, size}, &positions);
  if (!document) return 0;
  // Every fault is reported, none thrown; each place is found in the file.
  pevo::catalog::Diagnostics found;
  (void)pevo::catalog::CheckSource(*document, found);
  for (const pevo::catalog::Diagnostic& problem : found.all()) (void)positions.Find(problem.place);
  try {
    (void)pevo::catalog::DecompileToAuthoring(*document);
  } catch (const pevo::catalog::SourceError&) {
  }
  return 0;
}
