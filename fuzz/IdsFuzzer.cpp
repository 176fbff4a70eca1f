// libFuzzer target: arbitrary bytes imported as an IDS file, through the
// function `import --from ids` calls, to its authoring document and report.
// A refusal must be a SourceError (any other exception is a fault); what
// the import takes must be a document the authoring compiler takes, and its
// text (as the command writes it) must come out of it.

#include <cstdint>
#include <string_view>

#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/authoring/SourceError.h"
#include "tools/pevo-catalog/interchange/ids/IdsImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace catalog = pevo::catalog;
  catalog::interchange::IdsImport imported;
  try {
    imported = catalog::interchange::ImportIds(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const catalog::SourceError&) {
    return 0;
  }
  // From here on a SourceError is a fault of the import: it escapes.
  (void)catalog::CompileAuthoringSource(imported.source);
  (void)imported.source.dump(2);
  return 0;
}
