/*
 * Generates mapping stores of a requested size in the temporary directory and keeps them for the
 * life of the process. CatalogueOf goes through one shared cache, which builds a size on its first
 * request and deletes the directories when it is destroyed.
 */
#include "bench/store/BenchCatalogue.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/qbase/files/PublishStore.h"
#include "schema/StoreLayout.h"

namespace qbase::bench {
namespace {

namespace fs = std::filesystem;

class ScratchCatalogues {
public:
  ~ScratchCatalogues() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    for (const auto& [records, catalogue] : m_catalogues) fs::remove_all(catalogue.directory, ignored);
  }

  const BenchCatalogue& Get(std::size_t records) {
    // Held while a catalogue is built, so concurrent callers wait instead of publishing into the
    // same directory.
    const std::lock_guard lock(m_mutex);
    auto it = m_catalogues.find(records);
    if (it == m_catalogues.end()) it = m_catalogues.emplace(records, Make(records)).first;
    // Map nodes do not move, so the reference stays valid when other sizes are added.
    return it->second;
  }

private:
  static BenchCatalogue Make(std::size_t records) {
    BenchCatalogue c;
    c.records = records;
    c.directory = fs::temp_directory_path() / ("qbase-bench-" + std::to_string(records));
    // Clears what an earlier run may have left under the same name.
    fs::remove_all(c.directory);
    qbase::StoreContent content = pevo::schema::EmptyCatalogContent();
    content[pevo::schema::kMappingRecords].reserve(records);
    for (std::size_t i = 0; i < records; ++i)
      content[pevo::schema::kMappingRecords].push_back(StoreRecord{"PMD", ObjectIdOf(i),
                                            {{1508, L"{" + ObjectIdOf(i / 4) + L"-GUID}"},
                                             {1509, StandardCodeOf(i)},
                                             {1507, L"Mapped name " + std::to_wstring(i)},
                                             {1100, short{1}},
                                             {1110, short{0}}}});
    if (const Status published = PublishStore(c.directory, pevo::schema::CatalogLayout(), content); !published.ok())
      throw StatusError(published);
    c.ddq = (c.directory / "Category.ddq").wstring();
    c.qpd = (c.directory / "ProductDbToPEVO.qpd").wstring();
    return c;
  }

  std::mutex m_mutex;
  std::map<std::size_t, BenchCatalogue> m_catalogues;
};

ScratchCatalogues& Catalogues() {
  static ScratchCatalogues catalogues;
  return catalogues;
}

}  // namespace

const BenchCatalogue& CatalogueOf(std::size_t records) { return Catalogues().Get(records); }

// The multiplier scatters the ids, and the trailing index keeps them unique: record 127 is
// "M-5710-127".
std::wstring ObjectIdOf(std::size_t i) { return L"M-" + std::to_wstring(i * 7919 % 1000003) + L"-" + std::to_wstring(i); }

std::wstring StandardCodeOf(std::size_t i) { return L"30-" + std::to_wstring(i) + L".20"; }

}  // namespace qbase::bench
