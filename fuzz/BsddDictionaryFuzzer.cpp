// libFuzzer target: arbitrary bytes imported as a bSDD dictionary. The
// dictionary taken apart from its text must import as the document it
// parses to does (the same document and report, or the same refusal), and
// a refusal must be a SourceError (any other exception is a fault).

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tools/pevo-catalog/authoring/SourceError.h"
#include "tools/pevo-catalog/interchange/bsdd/BsddImport.h"
#include "tools/pevo-catalog/interchange/bsdd/DictionaryText.h"
#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"

namespace {

using namespace pevo::catalog;

// The document and report of the import, or its refusal.
std::string FromText(const std::string& text) {
  try {
    interchange::BsddCatalog read = interchange::ReadBsdd(interchange::DictionaryText(text, "d.json"));
    std::string document;
    interchange::WriteBsddDocument(std::move(read.catalog),
                                   [&document](std::string_view piece) { document += piece; });
    for (const std::string& line : read.notKept) document += "\n" + line;
    return document;
  } catch (const SourceError& refusal) {
    return std::string("refused: ") + refusal.what();
  }
}

// The same text parsed whole, its byte-order marks read as the import reads them.
std::string FromDocument(std::string text) {
  try {
    interchange::SkipByteOrderMarks(text);
    std::istringstream in(text);
    const interchange::BsddImport imported = interchange::ImportBsdd(ReadSourceDocument(in, "d.json"));
    std::string document = imported.source.dump(2);
    for (const std::string& line : imported.notKept) document += "\n" + line;
    return document;
  } catch (const SourceError& refusal) {
    return std::string("refused: ") + refusal.what();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (FromText(text) != FromDocument(text)) std::abort();
  return 0;
}
