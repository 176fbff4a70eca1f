// Wide text from the store to the records. The store keeps UTF-16. With a
// 16-bit wchar_t (Windows) its code units pass through unchanged; with a
// 32-bit one (Linux) a surrogate pair becomes one code point and an unpaired
// surrogate stays the code unit it was. Record maps are keyed by
// std::wstring, so they come out in UTF-16 code-unit order on Windows and in
// code-point order on Linux: the two differ only between characters above
// U+FFFF and those from U+E000 to U+FFFF.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Db/PevoCategoryInfoAndPropInfo/AddinEntry.h"
#include "interface/IPevoCategoryInfoFactory.h"
#include "interface/PevoCategoryInfoFilePath.h"
#include "platform/dral/StringUtil.h"
#include "platform/qbase/files/PublishStore.h"
#include "schema/StoreLayout.h"

#if defined(_WIN32)
#  include <process.h>
#  define PEVO_TEST_PID _getpid()
#else
#  include <unistd.h>
#  define PEVO_TEST_PID getpid()
#endif

namespace pevo {
namespace {

constexpr bool kWide16 = sizeof(wchar_t) == 2;

const std::wstring kPlain = L"C-A";
const std::wstring kUnpaired = std::wstring(L"C-") + static_cast<wchar_t>(0xD800);
const std::wstring kAstral = L"C-\U0001F525";  // above U+FFFF: D83D DD25 in UTF-16
const std::wstring kFullwidth = L"C-\uFF01";

// The four keys as written, and in the order of a std::wstring map.
const std::vector<std::wstring> kWritten = {kFullwidth, kAstral, kUnpaired, kPlain};
const std::vector<std::wstring> kMapOrder =
    kWide16 ? std::vector<std::wstring>{kPlain, kUnpaired, kAstral, kFullwidth}   // D800 < D83D < FF01
            : std::vector<std::wstring>{kPlain, kUnpaired, kFullwidth, kAstral};  // D800 < FF01 < 1F525

template <class Map>
std::vector<std::wstring> KeysOf(const Map& map) {
  std::vector<std::wstring> keys;
  for (const auto& entry : map) keys.push_back(entry.first);
  return keys;
}

IPevoCategoryInfoFactory& Factory() {
  InitializeAddin();  // uses the add-in: Windows loads a linked DLL only when a symbol of it is used
  IPevoCategoryInfoFactory* factory = IPevoCategoryInfoFactory::Get();
  EXPECT_NE(factory, nullptr) << "the add-in published no factory";
  return *factory;
}

// The wide text of a path, as the library takes it.
std::wstring WideOf(const std::filesystem::path& path) {
#if defined(_WIN32)
  return path.native();
#else
  return dral::StringUtil::ToWString(path.native());
#endif
}

// A fresh directory whose name has characters from several planes; removed
// afterwards with its contents.
class UnicodeDirectory {
public:
  UnicodeDirectory() {
    static std::atomic<int> counter{0};
    m_path = std::filesystem::temp_directory_path() / std::filesystem::path(u8"pevo-katalog-\u00E4\u4E2D\U0001F525-");
    m_path += std::to_string(PEVO_TEST_PID) + "-" + std::to_string(counter++);
    std::filesystem::create_directories(m_path);
  }
  UnicodeDirectory(const UnicodeDirectory&) = delete;
  UnicodeDirectory& operator=(const UnicodeDirectory&) = delete;
  ~UnicodeDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  const std::filesystem::path& path() const { return m_path; }

private:
  std::filesystem::path m_path;
};

TEST(WideText, ACharacterAboveTheBasicPlaneIsASurrogatePairOnlyWithSixteenBitWchar) {
  if constexpr (kWide16) {
    EXPECT_EQ(kAstral, (std::wstring{L'C', L'-', static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDD25)}));
  } else {
    EXPECT_EQ(kAstral, (std::wstring{L'C', L'-', static_cast<wchar_t>(0x1F525)}));
  }
  EXPECT_EQ(dral::StringUtil::ToUtf16(kAstral), u"C-\U0001F525");
  EXPECT_EQ(dral::StringUtil::FromUtf16(u"C-\U0001F525"), kAstral);
}

TEST(WideText, RecordMapsOrderTheirKeysAsStdWstringDoes) {
  auto parent = Factory().CreateCategoryInfo();
  for (const std::wstring& id : kWritten) {
    auto child = Factory().CreateCategoryInfo();
    child->SetId(id);
    parent->AddCategoryInfo(std::move(child));
  }
  EXPECT_EQ(KeysOf(parent->GetCategoryInfoList()), kMapOrder);
}

// A catalogue in a directory with a Unicode name; its discipline lists the
// four categories, each named by its own id.
class StoredWideText : public ::testing::Test {
protected:
  StoredWideText() {
    qbase::StoreContent content = pevo::schema::EmptyCatalogContent();
    std::vector<std::wstring> ids(kWritten.begin(), kWritten.end());
    content[pevo::schema::kCategoryRecords].push_back({"DIS", L"D-1", {{1600, std::wstring(L"HVAC")}, {1603, ids}}});
    for (const std::wstring& id : kWritten)
      content[pevo::schema::kCategoryRecords].push_back({"CAT", id, {{1503, id}}});
    for (const std::wstring& text : kWritten)
      content[pevo::schema::kMappingRecords].push_back({"PUM", L"U" + text, {{1509, text}, {1111, short{1}}}});
    const qbase::Status published = qbase::PublishStore(m_dir.path(), pevo::schema::CatalogLayout(), content);
    EXPECT_TRUE(published.ok()) << published.message();
    PevoCategoryInfoFilePath::SetCatalogDirectory(WideOf(m_dir.path()));
    m_service = Factory().CreateCategoryInfoUtils();
  }
  ~StoredWideText() override { PevoCategoryInfoFilePath::SetCatalogDirectory(L""); }

  UnicodeDirectory m_dir;
  dral::OwnerPtr<IPevoCategoryInfoUtils> m_service;
};

TEST_F(StoredWideText, IdsAndNamesComeBackUnchangedInMapOrder) {
  dral::OwnerPtr<IPevoDisciplineInfo> discipline;
  ASSERT_TRUE(m_service->GetDisciplineInfo(L"HVAC", discipline));
  const auto categories = discipline->GetCategoryInfoList();
  ASSERT_EQ(KeysOf(categories), kMapOrder);
  for (const auto& [id, category] : categories) {
    EXPECT_EQ(category->GetId(), id);
    EXPECT_EQ(category->GetName(), id);
  }
}

TEST_F(StoredWideText, UnitTableIsInMapOrder) {
  std::map<std::wstring, short> units;
  ASSERT_TRUE(m_service->GetPevoUnitInformation(units));
  EXPECT_EQ(KeysOf(units), kMapOrder);
}

}  // namespace
}  // namespace pevo
