/*
 * Reads the head of each catalogue file through the store's own decoder and gathers a few of its
 * fields into one comparable value. A single file that fails leaves the whole catalogue without an
 * identity, so a partly filled one is never returned.
 */
#include "tools/pevo-catalog/search/CatalogIdentity.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/qbase/format/FileLayout.h"
#include "platform/qbase/os/FileAccess.h"

namespace pevo::catalog::search {
namespace {

std::optional<StoreFileIdentity> ReadFileIdentity(const std::filesystem::path& path, qbase::format::FileKind kind) {
  qbase::os::ReadOnlyFile file;
  if (!file.Open(path.native()).ok()) return std::nullopt;
  // A file shorter than the largest head is read just to its end, so no bytes beyond it are asked
  // for.
  const auto headSize = static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), qbase::format::kMaxHeadSize));
  std::vector<std::uint8_t> head(headSize);
  if (!file.ReadAt(0, head.size(), head.data())) return std::nullopt;
  qbase::format::FileHead decoded;
  // The decoder is given the file's actual size and the expected kind along with the bytes.
  if (!qbase::format::DecodeHead(head, file.size(), kind, decoded).ok()) return std::nullopt;
  return StoreFileIdentity{decoded.fingerprint, decoded.generation, decoded.fileSize, decoded.contentCrc};
}

}  // namespace

std::optional<CatalogIdentity> ReadCatalogIdentity(const std::filesystem::path& directory) {
  CatalogIdentity identity;
  for (std::size_t i = 0; i < schema::kCatalogFiles.size(); ++i) {
    const std::string_view name = schema::kCatalogFiles[i];
    const auto kind =
        name == schema::kDictionaryFile ? qbase::format::FileKind::Dictionary : qbase::format::FileKind::Data;
    const auto file = ReadFileIdentity(directory / std::string(name), kind);
    if (!file) return std::nullopt;
    identity.files[i] = *file;
  }
  return identity;
}

}  // namespace pevo::catalog::search
