/*
 * Builds mapping catalogues on disk, one for each record count asked for, and hands out references
 * to them. MappingCatalogOf delegates to a function-local static cache, so nothing is generated
 * before the first call and cleanup runs at normal program exit.
 */
#include "bench/store/MappingCatalog.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/qbase/files/PublishStore.h"
#include "schema/StoreLayout.h"

namespace qbase::bench {
namespace {

namespace fs = std::filesystem;

class ScratchCatalogs {
public:
  ~ScratchCatalogs() {
    std::error_code ignored;
    for (const auto& [records, catalog] : m_catalogs) fs::remove_all(catalog.directory, ignored);
  }

  const MappingCatalog& Get(std::size_t records) {
    const std::lock_guard lock(m_mutex);
    auto it = m_catalogs.find(records);
    // Make runs before anything is inserted, so if it throws, the size is not cached and a later
    // call tries again.
    if (it == m_catalogs.end()) it = m_catalogs.emplace(records, Make(records)).first;
    return it->second;
  }

private:
  static MappingCatalog Make(std::size_t records) {
    MappingCatalog c;
    c.records = records;
    c.directory = fs::temp_directory_path() / ("qbase-bench-" + std::to_string(records));
    fs::remove_all(c.directory);
    qbase::StoreContent content = pevo::schema::EmptyCatalogContent();
    content[pevo::schema::kMappingRecords].reserve(records);
    // Dividing the index by 4 gives each run of four records, such as 0 to 3, the same value in
    // attribute 1508, while the object id and standard code differ per record.
    for (std::size_t i = 0; i < records; ++i)
      content[pevo::schema::kMappingRecords].push_back(StoreRecord{"PMD",
                                                                   ObjectIdOf(i),
                                                                   {{1508, L"{" + ObjectIdOf(i / 4) + L"-GUID}"},
                                                                    {1509, StandardCodeOf(i)},
                                                                    {1507, L"Mapped name " + std::to_wstring(i)},
                                                                    {1100, short{1}},
                                                                    {1110, short{0}}}});
    // A failed publish becomes an exception, so callers do not receive paths to an incomplete
    // store.
    if (const Status published = PublishStore(c.directory, pevo::schema::CatalogLayout(), content); !published.ok())
      throw StatusError(published);
    c.ddq = (c.directory / "Category.ddq").wstring();
    c.qpd = (c.directory / "ProductDbToPEVO.qpd").wstring();
    return c;
  }

  std::mutex m_mutex;
  std::map<std::size_t, MappingCatalog> m_catalogs;
};

ScratchCatalogs& Catalogs() {
  static ScratchCatalogs catalogs;
  return catalogs;
}

}  // namespace

const MappingCatalog& MappingCatalogOf(std::size_t records) { return Catalogs().Get(records); }

// Consecutive records get distant ids: record 1 is "M-7919-1", record 200 is "M-583797-200".
std::wstring ObjectIdOf(std::size_t i) {
  return L"M-" + std::to_wstring(i * 7919 % 1000003) + L"-" + std::to_wstring(i);
}

std::wstring StandardCodeOf(std::size_t i) { return L"30-" + std::to_wstring(i) + L".20"; }

}  // namespace qbase::bench
