#pragma once
// The cache of search indexes: one file per catalogue (SearchIndexFile.h)
// in a directory of the user's, so that a search of a catalogue searched
// before reads one file instead of the whole catalogue.

#include <cstddef>
#include <filesystem>
#include <optional>

#include "tools/pevo-catalog/search/CatalogIdentity.h"
#include "tools/pevo-catalog/search/SearchIndex.h"
#include "tools/pevo-catalog/search/SearchIndexFile.h"

namespace pevo::catalog::search {

// The cache directory: PEVO_CACHE_DIR, else $XDG_CACHE_HOME/pevo-catalog
// (an absolute XDG_CACHE_HOME only), else $HOME/.cache/pevo-catalog; on
// Windows PEVO_CACHE_DIR, else %LOCALAPPDATA%\pevo-catalog. A variable set
// to the empty text counts as unset; nothing when none is set.
std::optional<std::filesystem::path> SearchCacheDirectory();

// The index that `cacheDirectory` holds for the catalogue of `identity`,
// its file mapped (qbase::MapWholeFile) and checked whole (StoredSearchIndex::Open);
// nothing when there is none, or none that passes the checks.
std::optional<StoredSearchIndex> ReadCachedIndex(const std::filesystem::path& cacheDirectory,
                                                 const CatalogIdentity& identity);

// How many index files a cache directory keeps: writing one removes the
// others beyond this many, oldest first.
inline constexpr std::size_t kKeptIndexFiles = 8;

// Writes the file of `index` for the catalogue of `identity` into
// `cacheDirectory` (created where missing), whole or not at all
// (common/AtomicFile.h), so that a reader finds the whole file or none. Then removes the index files beyond the
// kKeptIndexFiles written last and temporaries an hour old (left by a
// writer that died). False when the writing fails (a directory that cannot
// be written, a full disk); the temporary is then removed.
bool WriteCachedIndex(const std::filesystem::path& cacheDirectory, const SearchIndex& index,
                      const CatalogIdentity& identity);

}  // namespace pevo::catalog::search
