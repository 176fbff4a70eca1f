#pragma once
// Shared fixture of the query tests: builds a small catalogue from a
// record-level source document into a directory of its own, points the
// library at it and reaches the query service as a host does (factory,
// CreateCategoryInfoUtils). Debug warnings are captured for inspection.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "interface/IPevoCategoryInfoUtils.h"
#include "interface/PevoLastStatus.h"
#include "platform/dral/DebugMessageMgr.h"
#include "platform/dral/OwnerPtr.h"
#include "platform/qbase/format/StoreModel.h"
#include "tests/support/ScratchDirectory.h"

namespace pevo {

// A status kind by its name in test failures.
inline void PrintTo(PevoStatusKind kind, std::ostream* out) { *out << PevoStatusKindName(kind); }

}  // namespace pevo

namespace pevo::test {

// A file's whole bytes, and writing them back in its place.
std::vector<char> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<char>& bytes);

// Collects every debug warning while it is installed.
class WarningCapture {
public:
  WarningCapture();
  ~WarningCapture();
  WarningCapture(const WarningCapture&) = delete;
  WarningCapture& operator=(const WarningCapture&) = delete;

  std::vector<dral::DebugWarning> Take();

private:
  std::mutex m_mutex;
  std::vector<dral::DebugWarning> m_warnings;
  dral::DebugWarningSink m_previous;
};

// How a catalogue's files are written: as the builder writes them, each
// property record carrying the codes of its mapping records; as a writer of
// older catalogues did, with a dictionary that lacks those attributes; or
// as another writer might, carrying them in every other property record.
enum class CatalogWriter { Builder, Older, Mixed };

// The writer that QueryTest::Build writes as: PEVO_TEST_CATALOG_WRITER
// "older" or "mixed", the builder otherwise. The query tests run once for
// each, and must answer alike.
CatalogWriter FixtureWriter();

// Publishes content into directory as `writer` writes it.
void PublishAs(CatalogWriter writer, const std::filesystem::path& directory, qbase::StoreContent content);

class QueryTest : public ::testing::Test {
protected:
  QueryTest();
  ~QueryTest() override;

  // Builds the catalogue from the "stores" part of a source document and
  // makes it the library's catalogue.
  void Build(const nlohmann::json& stores);
  // Build from the JSON text of the "stores" object.
  void Build(const char* storesJson);
  // Points the library at a directory that holds no catalogue.
  void UseMissingCatalog();

  IPevoCategoryInfoUtils& Service() { return *m_service; }
  const std::filesystem::path& CatalogDir() const { return m_dir.path(); }

  WarningCapture warnings;

private:
  ScratchDirectory m_dir;
  dral::OwnerPtr<IPevoCategoryInfoUtils> m_service;
};

// A record-level source document around the given stores.
nlohmann::json SourceDocument(const nlohmann::json& stores);

// Bytes as the "hex" form of a byte-array attribute.
std::string Hex(const std::vector<std::uint8_t>& bytes);
// A 248-byte property entry of a category.
std::vector<std::uint8_t> PropertyEntryBytes(const std::string& id, const std::string& allowed,
                                             std::uint16_t instance = 0, std::uint16_t visible = 1,
                                             std::uint16_t editable = 0, std::uint16_t nonBasic = 0);
// A 258-byte enumeration entry of a property; the text is NUL-padded.
std::vector<std::uint8_t> EnumEntryBytes(std::int16_t number, const std::string& text);

// Keys of a map, in its order.
template <class Map>
std::vector<typename Map::key_type> KeysOf(const Map& map) {
  std::vector<typename Map::key_type> keys;
  for (const auto& entry : map) keys.push_back(entry.first);
  return keys;
}

}  // namespace pevo::test
