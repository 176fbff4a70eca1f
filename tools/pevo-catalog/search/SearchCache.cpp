#include "tools/pevo-catalog/search/SearchCache.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/qbase/files/MappedFile.h"
#include "tools/pevo-catalog/common/AtomicFile.h"
#include "tools/pevo-catalog/common/Failure.h"

namespace pevo::catalog::search {
namespace {

// Removes what earlier searches left that no search needs: the index files
// beyond the kKeptIndexFiles written last (mostly those of catalogues rebuilt
// since), and temporaries an hour old (their writer died). A file that
// cannot be removed (one in use, on Windows) stays.
void PruneCache(const std::filesystem::path& cacheDirectory) {
  using Clock = std::filesystem::file_time_type::clock;
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> indexFiles;
  std::error_code error;
  for (auto file = std::filesystem::directory_iterator(cacheDirectory, error);
       !error && file != std::filesystem::directory_iterator(); file.increment(error)) {
    std::error_code timeError;
    const auto written = file->last_write_time(timeError);
    if (timeError) continue;
    // "HASH.index", and its temporaries "HASH.index.tmp-TOKEN"
    const std::filesystem::path& path = file->path();
    if (path.extension() == kIndexFileSuffix) {
      indexFiles.emplace_back(written, path);
    } else if (path.stem().extension() == kIndexFileSuffix && path.extension().u8string().starts_with(u8".tmp-") &&
               Clock::now() - written > std::chrono::hours(1)) {
      std::filesystem::remove(file->path(), timeError);
    }
  }
  if (indexFiles.size() <= kKeptIndexFiles) return;
  std::sort(indexFiles.begin(), indexFiles.end(), std::greater<>());
  for (std::size_t i = kKeptIndexFiles; i < indexFiles.size(); ++i)
    std::filesystem::remove(indexFiles[i].second, error);
}

}  // namespace

std::optional<StoredSearchIndex> ReadCachedIndex(const std::filesystem::path& cacheDirectory,
                                                 const CatalogIdentity& identity) {
  std::unique_ptr<qbase::FileMapping> mapping = qbase::MapWholeFile(cacheDirectory / SearchIndexFileName(identity));
  if (!mapping) return std::nullopt;
  return StoredSearchIndex::Open(FileImage(std::move(mapping)), identity);
}

bool WriteCachedIndex(const std::filesystem::path& cacheDirectory, const SearchIndex& index,
                      const CatalogIdentity& identity) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = EncodeSearchIndexFile(index, identity);
  } catch (const std::length_error&) {
    return false;  // too large for the file's offsets: searched without a cache
  }
  std::error_code error;
  std::filesystem::create_directories(cacheDirectory, error);
  if (error) return false;
  try {
    WriteFileAtomically(cacheDirectory / SearchIndexFileName(identity), bytes);
  } catch (const Failure&) {
    return false;  // searched without a cache
  }
  PruneCache(cacheDirectory);
  return true;
}

}  // namespace pevo::catalog::search
