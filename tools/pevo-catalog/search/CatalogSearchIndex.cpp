/*
 * Returns either an index built in memory or one read from the cache, both behind SearchIndexView.
 * Input that resolves to a directory takes the cache path; anything else is loaded and indexed on
 * each call.
 */
#include "tools/pevo-catalog/search/CatalogSearchIndex.h"

#include <utility>
#include <variant>

#include "tools/pevo-catalog/model/CatalogInput.h"
#include "tools/pevo-catalog/model/StoreReader.h"
#include "tools/pevo-catalog/search/CatalogIdentity.h"
#include "tools/pevo-catalog/search/SearchCache.h"

namespace pevo::catalog::search {
namespace {

std::unique_ptr<const SearchIndexView> IndexOfLoaded(const LoadedCatalog& loaded) {
  return std::make_unique<SearchIndex>(BuildSearchIndex(loaded.catalog));
}

}  // namespace

std::unique_ptr<const SearchIndexView> IndexOfCatalogDirectory(
    const CatalogLocation& location, const std::optional<std::filesystem::path>& cacheDirectory) {
  if (!cacheDirectory) return IndexOfLoaded(LoadCatalogDirectory(location));
  RequireCatalogThere(location);
  // The identity and the records from one directory, whatever its path
  // names meanwhile, so that a cached index holds the catalogue it names.
  const qbase::StoreDirectory store(location.directory);
  const std::optional<CatalogIdentity> before = ReadCatalogIdentity(store);
  // Without an identity there is neither lookup nor write, but the build below still runs.
  if (before) {
    if (auto cached = ReadCachedIndex(*cacheDirectory, *before))
      return std::make_unique<StoredSearchIndex>(std::move(*cached));
  }
  auto built = std::make_unique<SearchIndex>(BuildSearchIndex(ReadCatalogDirectory(store)));
  // If the generation was 7 before the build and is 8 now, the index may mix both, so it is
  // returned but not stored. A second read that fails compares unequal too.
  if (before && ReadCatalogIdentity(store) == before) WriteCachedIndex(*cacheDirectory, *built, *before);
  return built;
}

std::unique_ptr<const SearchIndexView> IndexOfCatalogInput(const std::string& input, std::istream& in,
                                                           const std::optional<std::filesystem::path>& cacheDirectory) {
  const CatalogInput resolved = ResolveCatalogInput(input);
  if (const auto* directory = std::get_if<CatalogLocation>(&resolved))
    return IndexOfCatalogDirectory(*directory, cacheDirectory);
  // The loader gets the original input, not the resolved one, along with the stream.
  return IndexOfLoaded(LoadCatalogModel(input, in));
}

}  // namespace pevo::catalog::search
