#include "tools/pevo-catalog/query/OneCatalog.h"

#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "interface/PevoCategoryInfoFilePath.h"
#include "platform/qbase/files/StoreDirectory.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/recordsource/PathText.h"
#include "tools/pevo-catalog/search/CatalogIdentity.h"

namespace pevo::catalog {
namespace {

// `text` with every `pinned` in it written as `shown`: messages name the
// catalogue as the user named it, not by the path that pinned it.
std::string Unpinned(std::string text, const std::string& pinned, const std::string& shown) {
  if (pinned == shown || pinned.empty()) return text;
  for (std::size_t at = text.find(pinned); at != std::string::npos; at = text.find(pinned, at + shown.size()))
    text.replace(at, pinned.size(), shown);
  return text;
}

}  // namespace

int ReadFromOneCatalog(const CatalogLocation& location, std::ostream& out,
                       const std::function<int(const CatalogLocation& pinned, std::ostream& out)>& read) {
  // Held open while the reads run: its pinned path names it whatever the
  // location's path names meanwhile.
  const qbase::StoreDirectory directory(location.directory);
  CatalogLocation pinned = location;
  pinned.directory = directory.PinnedPath();
  const std::string pinnedText = PathText(pinned.directory), shownText = PathText(location.directory);
  PevoCategoryInfoFilePath::SetCatalogDirectory(WideFromPath(pinned.directory));
  try {
    for (int attempt = 0; attempt < kOneCatalogAttempts; ++attempt) {
      // A publish into the directory between the reads shows in its files' heads.
      const std::optional<search::CatalogIdentity> before = search::ReadCatalogIdentity(directory);
      std::ostringstream answer;
      const int status = read(pinned, answer);
      // A catalogue whose files cannot be told gave its reads' own failure.
      if (!before || before == search::ReadCatalogIdentity(directory)) {
        out << answer.str();
        return status;
      }
    }
  } catch (const Failure& failure) {
    throw Failure(failure.kind(), Unpinned(failure.what(), pinnedText, shownText), failure.advice());
  }
  throw Failure(FailureKind::Busy, "the catalogue at " + shownText +
                                       " kept being replaced while the answer was read; try again");
}

}  // namespace pevo::catalog
