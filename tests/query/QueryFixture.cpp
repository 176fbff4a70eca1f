/*
 * Publishes a small catalogue for each query test and hands the test a service that reads it. The
 * QueryTest constructor gets the service from the factory and points the library's process-wide
 * catalogue directory at m_dir; Build then wraps the JSON stores, compiles them and has PublishAs
 * write the files there, in the form that FixtureWriter chooses. Build must therefore run before a
 * query that expects answers. The byte helpers at the end assemble fixed-width binary entries,
 * which Hex turns into text for a source document.
 */
#include "tests/query/QueryFixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>

#include "interface/IPevoCategoryInfoFactory.h"
#include "interface/PevoCategoryInfoFilePath.h"
#include "platform/qbase/files/PublishStore.h"
#include "schema/StoreLayout.h"
#include "tests/support/OlderCatalogLayout.h"
#include "tools/pevo-catalog/recordsource/CarriedCodeDerivation.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"

namespace pevo::test {

std::vector<char> ReadBytes(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty vector, with no error raised.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

WarningCapture::WarningCapture() {
  // The sink holds this object's address, which is why the class is not copyable and the
  // destructor puts the previous sink back. Nested captures must end in reverse order.
  m_previous = dral::DebugMessageMgr::SetSink([this](const dral::DebugWarning& warning) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_warnings.push_back(warning);
  });
}

WarningCapture::~WarningCapture() { dral::DebugMessageMgr::SetSink(std::move(m_previous)); }

std::vector<dral::DebugWarning> WarningCapture::Take() {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Leaves the list empty, so a second call returns only the warnings that came after the first.
  return std::exchange(m_warnings, {});
}

QueryTest::QueryTest() {
  IPevoCategoryInfoFactory* factory = IPevoCategoryInfoFactory::Get();
  // Without a factory m_service stays empty, and Build reports that as a fatal failure.
  if (factory != nullptr) m_service = factory->CreateCategoryInfoUtils();
  PevoCategoryInfoFilePath::SetCatalogDirectory(m_dir.path().wstring());
}

QueryTest::~QueryTest() { PevoCategoryInfoFilePath::SetCatalogDirectory(L""); }

void QueryTest::Build(const nlohmann::json& stores) {
  ASSERT_TRUE(m_service) << "the add-in published no factory";
  // Published without the builder's checks of the sub-category lists: these
  // catalogues hold the cycles, dangling ids and deep chains that the
  // readers must survive in a catalogue made elsewhere.
  PublishAs(FixtureWriter(), m_dir.path(), catalog::CompileRecordSource(SourceDocument(stores)));
}

CatalogWriter FixtureWriter() {
  const char* writer = std::getenv("PEVO_TEST_CATALOG_WRITER");
  // An unset variable gives a null pointer, from which a std::string must not be built.
  const std::string name = writer != nullptr ? writer : "";
  if (name == "older") return CatalogWriter::Older;
  if (name == "mixed") return CatalogWriter::Mixed;
  return CatalogWriter::Builder;
}

void PublishAs(CatalogWriter writer, const std::filesystem::path& directory, qbase::StoreContent content) {
  qbase::StoreLayout layout = schema::CatalogLayout();
  switch (writer) {
    case CatalogWriter::Builder: catalog::CarryCodes(content); break;
    // The codes are not carried here, because this layout's dictionary lacks their attributes.
    case CatalogWriter::Older: layout = OlderCatalogLayout(); break;
    case CatalogWriter::Mixed: {
      catalog::CarryCodes(content);
      auto& properties = content[schema::kPropertyRecords];
      // Strips the records at index 1, 3, 5 and so on; those at 0, 2, 4 keep their carried codes.
      for (std::size_t i = 1; i < properties.size(); i += 2)
        std::erase_if(properties[i].attributes, [&record = properties[i]](const auto& attribute) {
          return schema::IsDerivedAttribute(record.recordClass, attribute.first);
        });
      break;
    }
  }
  const qbase::Status published = qbase::PublishStore(directory, layout, content);
  // A fatal assertion only returns from this function; the caller runs on.
  ASSERT_TRUE(published.ok()) << published.message();
}

// Without this overload a literal would convert to a JSON string value instead of being parsed.
void QueryTest::Build(const char* storesJson) { Build(nlohmann::json::parse(storesJson)); }

void QueryTest::UseMissingCatalog() {
  PevoCategoryInfoFilePath::SetCatalogDirectory((m_dir.path() / "absent").wstring());
}

nlohmann::json SourceDocument(const nlohmann::json& stores) {
  return nlohmann::json{{"format", "pevo-catalog/1"}, {"stores", stores}};
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char* const kDigits = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 0xF];
  }
  return text;
}

namespace {

void AppendField(std::vector<std::uint8_t>& out, const std::string& text, std::size_t width) {
  // Longer text is cut at width, and text of exactly width bytes gets no terminating NUL.
  for (std::size_t i = 0; i < width; ++i) out.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
}

void AppendWord(std::vector<std::uint8_t>& out, std::uint16_t word) {
  // Low byte first: 0x0102 becomes 02 01.
  out.push_back(static_cast<std::uint8_t>(word & 0xFF));
  out.push_back(static_cast<std::uint8_t>(word >> 8));
}

}  // namespace

std::vector<std::uint8_t> PropertyEntryBytes(const std::string& id, const std::string& allowed, std::uint16_t instance,
                                             std::uint16_t visible, std::uint16_t editable, std::uint16_t nonBasic) {
  std::vector<std::uint8_t> entry;
  AppendField(entry, id, 40);
  AppendField(entry, allowed, 200);
  // 40 + 200 + 4 * 2 gives the 248 bytes; the order of the words is part of the format.
  for (const std::uint16_t word : {instance, visible, editable, nonBasic}) AppendWord(entry, word);
  return entry;
}

std::vector<std::uint8_t> EnumEntryBytes(std::int16_t number, const std::string& text) {
  std::vector<std::uint8_t> entry;
  // The cast keeps the two's complement bits, so -1 is written as FF FF.
  AppendWord(entry, static_cast<std::uint16_t>(number));
  AppendField(entry, text, 256);
  return entry;
}

}  // namespace pevo::test
