// libFuzzer target: arbitrary bytes read as a record-level source document,
// compiled into store content, its sub-category lists checked as the
// builder checks them, and written back in the authoring form. A
// refusal must be a SourceError; any other exception is a fault.

#include <cstdint>
#include <span>

#include "fuzz/SourceDocumentInput.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"
#include "tools/pevo-catalog/recordsource/SubCategoryCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<nlohmann::json> document = qbase::fuzz::ReadFuzzedDocument({data, size});
  if (!document) return 0;
  try {
    pevo::catalog::CheckSubCategories(pevo::catalog::CompileRecordSource(*document));
  } catch (const pevo::catalog::SourceError&) {
  }
  try {
    (void)pevo::catalog::DecompileToAuthoring(*document);
  } catch (const pevo::catalog::SourceError&) {
  }
  return 0;
}
