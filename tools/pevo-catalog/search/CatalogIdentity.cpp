/*
 * Reduces the heads filled in by one qbase::ReadStoreHeads call to plain values that compare with
 * ==; the path overload only opens the directory for the other.
 */
#include "tools/pevo-catalog/search/CatalogIdentity.h"

#include "platform/qbase/files/StoreHeads.h"
#include "schema/StoreLayout.h"

namespace pevo::catalog::search {
namespace {

StoreFileIdentity IdentityOf(const qbase::format::FileHead& head) {
  return {head.fingerprint, head.generation, head.fileSize, head.contentCrc};
}

}  // namespace

std::optional<CatalogIdentity> ReadCatalogIdentity(const std::filesystem::path& directory) {
  return ReadCatalogIdentity(qbase::StoreDirectory(directory));
}

std::optional<CatalogIdentity> ReadCatalogIdentity(const qbase::StoreDirectory& directory) {
  qbase::StoreHeads heads;
  // One head that fails leaves no identity at all, so a partly filled one never reaches a
  // comparison.
  if (!qbase::ReadStoreHeads(directory, schema::CatalogFiles(), heads).ok()) return std::nullopt;
  // schema::CatalogFiles() lists the files in the order of kCatalogFiles: the dictionary first.
  static_assert(schema::kDataFiles.size() + 1 == schema::kCatalogFiles.size());
  CatalogIdentity identity;
  identity.files[0] = IdentityOf(heads.dictionary);
  // The dictionary holds slot 0, so data file 0 goes to slot 1.
  for (std::size_t i = 0; i < heads.data.size(); ++i) identity.files[i + 1] = IdentityOf(heads.data[i]);
  return identity;
}

}  // namespace pevo::catalog::search
