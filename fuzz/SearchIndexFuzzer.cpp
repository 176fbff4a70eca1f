// The search command's cached index: arbitrary bytes as an index file. The
// checksum is made right and the identity the file names is the one it is
// read for, so that the fuzzer reaches the checks of the tables behind
// them; an index that opens is searched and every hit printed.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <vector>

#include "platform/qbase/format/Bytes.h"
#include "tools/pevo-catalog/search/SearchIndexFile.h"
#include "tools/pevo-catalog/search/SearchOutput.h"

namespace search = pevo::catalog::search;

namespace {

// The identity a file names (zeros for what a short file lacks).
search::CatalogIdentity NamedIdentity(const std::vector<std::uint8_t>& file) {
  search::CatalogIdentity identity;
  std::vector<std::uint8_t> bytes(file.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(16, file.size())),
                                  file.end());
  bytes.resize(search::kSearchIndexIdentityEnd - 16);
  qbase::format::SpanReader reader(bytes);
  std::uint32_t zero = 0;
  for (search::StoreFileIdentity& part : identity.files)
    reader.U64(part.fingerprint) && reader.U64(part.generation) && reader.U64(part.size) &&
        reader.U32(part.contentCrc) && reader.U32(zero);
  return identity;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> file(data, data + size);
  search::SealSearchIndexFile(file);
  const auto index = search::StoredSearchIndex::Open(search::FileImage::Of(file), NamedIdentity(file));
  if (!index) return 0;
  for (const char* query : {"a", "al", "aluminium", "23 30", "xyzzy"}) {
    const search::SearchResult result = search::Search(*index, query, {std::nullopt, 0});
    std::ostringstream out;
    search::PrintSearchResult(out, *index, result, query);
    search::SearchResultJson(*index, result, query).dump();
  }
  return 0;
}
