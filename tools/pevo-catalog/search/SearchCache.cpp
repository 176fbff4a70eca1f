#include "tools/pevo-catalog/search/SearchCache.h"

#include <chrono>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/qbase/os/FileAccess.h"
#include "platform/qbase/os/FileReplace.h"

namespace pevo::catalog::search {
namespace {

// A name beside `file` that no other writer picks: the temporary's.
std::filesystem::path TemporaryBeside(const std::filesystem::path& file) {
  std::random_device entropy;
  const auto token = (std::uint64_t{entropy()} << 32) ^ entropy() ^
                     static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return std::filesystem::path(file).concat(".tmp-" + std::to_string(token));
}

bool WriteWhole(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

std::optional<StoredSearchIndex> ReadCachedIndex(const std::filesystem::path& cacheDirectory,
                                                 const CatalogIdentity& identity) {
  qbase::os::ReadOnlyFile file;
  if (!file.Open((cacheDirectory / SearchIndexFileName(identity)).native()).ok()) return std::nullopt;
  std::unique_ptr<MappedFile> mapping = MappedFile::Map(file);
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
  const std::filesystem::path file = cacheDirectory / SearchIndexFileName(identity);
  const std::filesystem::path temporary = TemporaryBeside(file);
  if (WriteWhole(temporary, bytes) && qbase::os::MoveIntoPlace(temporary, file).ok()) return true;
  std::filesystem::remove(temporary, error);
  return false;
}

}  // namespace pevo::catalog::search
