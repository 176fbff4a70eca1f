/*
 * Checks how the catalogue directory is chosen and how the four file paths are formed from it. The
 * directory comes from the host's setting, else from PEVO_CATALOG_DIR, else from the built-in
 * default. Setting and variable both belong to the process, so the fixture clears them around each
 * test. The last test changes the setting from one thread while others read the paths.
 */
#include "interface/PevoCategoryInfoFilePath.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/dral/StringUtil.h"

namespace {

using pevo::PevoCategoryInfoFilePath;

// The catalogue variable of the process environment; the value is UTF-8.
void SetCatalogEnvironment(const char* value) {
#if defined(_WIN32)
  // The wide call takes the value independently of the process code page, so the UTF-8 text is
  // converted first.
  _wputenv_s(L"PEVO_CATALOG_DIR", dral::StringUtil::ToWString(value).c_str());
#else
  // The last argument lets the call replace a value that is already set.
  setenv("PEVO_CATALOG_DIR", value, 1);
#endif
}

void ClearCatalogEnvironment() {
#if defined(_WIN32)
  _wputenv_s(L"PEVO_CATALOG_DIR", L"");  // an empty value removes the variable
#else
  unsetenv("PEVO_CATALOG_DIR");
#endif
}

// Each test starts with no host setting and no environment variable.
class CatalogPath : public ::testing::Test {
protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() {
    PevoCategoryInfoFilePath::SetCatalogDirectory(L"");
    ClearCatalogEnvironment();
  }
};

TEST_F(CatalogPath, SettingBeatsEnvironmentWhichBeatsDefault) {
  EXPECT_EQ(PevoCategoryInfoFilePath::CatalogDirectory(), dral::StringUtil::ToWString(PEVO_TEST_DEFAULT_CATALOG_DIR));
  // The directory has already been queried once, so this also shows that the earlier answer was
  // not kept.
  SetCatalogEnvironment("/env/kat\xC3\xA4log");
  EXPECT_EQ(PevoCategoryInfoFilePath::CatalogDirectory(), L"/env/kat\u00E4log");
  PevoCategoryInfoFilePath::SetCatalogDirectory(L"/host/dir");
  EXPECT_EQ(PevoCategoryInfoFilePath::CatalogDirectory(), L"/host/dir");
  // An empty directory withdraws the host's setting, and the variable, still set, applies again.
  PevoCategoryInfoFilePath::SetCatalogDirectory(L"");
  EXPECT_EQ(PevoCategoryInfoFilePath::CatalogDirectory(), L"/env/kat\u00E4log");
}

TEST_F(CatalogPath, FourFixedFileNamesInTheDirectory) {
  // A trailing slash is not doubled, and the /d case below shows that a missing one is added.
  PevoCategoryInfoFilePath::SetCatalogDirectory(L"/c/");
  const auto paths = PevoCategoryInfoFilePath::Current();
  EXPECT_EQ(paths.categoryDdq, L"/c/Category.ddq");
  EXPECT_EQ(paths.categoryQpd, L"/c/Category.qpd");
  EXPECT_EQ(paths.propertyQpd, L"/c/Property.qpd");
  EXPECT_EQ(paths.productDbToPevoQpd, L"/c/ProductDbToPEVO.qpd");
  PevoCategoryInfoFilePath::SetCatalogDirectory(L"/d");
  EXPECT_EQ(PevoCategoryInfoFilePath::CategoryDDQFilePath(), L"/d/Category.ddq");
  EXPECT_EQ(PevoCategoryInfoFilePath::CategoryQPDFilePath(), L"/d/Category.qpd");
  EXPECT_EQ(PevoCategoryInfoFilePath::PropertyQPDFilePath(), L"/d/Property.qpd");
  EXPECT_EQ(PevoCategoryInfoFilePath::ProductDbToPEVOQPDFilePath(), L"/d/ProductDbToPEVO.qpd");
}

// Readers always see the four paths of one directory while the setting
// changes under them (and, under ThreadSanitizer, no data race).
TEST_F(CatalogPath, ChangingTheSettingWhileReadingNeverSplitsThePaths) {
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    for (int i = 0; !stop; ++i) PevoCategoryInfoFilePath::SetCatalogDirectory(i % 2 ? L"/one" : L"/two");
  });
  std::vector<std::thread> readers;
  std::atomic<int> split{0};
  for (int t = 0; t < 4; ++t) {
    readers.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        const auto p = PevoCategoryInfoFilePath::Current();
        // /one and /two are both four characters long, so the first four characters identify the
        // directory. Before the writer's first change the paths share the default directory, and
        // the comparison holds for that as well.
        const std::wstring dir = p.categoryDdq.substr(0, 4);
        if (p.categoryQpd.substr(0, 4) != dir || p.propertyQpd.substr(0, 4) != dir ||
            p.productDbToPevoQpd.substr(0, 4) != dir)
          ++split;
      }
    });
  }
  // The readers are joined before `stop` is set, so the writer keeps changing the directory until
  // the last read is done. Joining the writer first would wait for ever, since its loop ends when
  // `stop` is true.
  for (auto& r : readers) r.join();
  stop = true;
  writer.join();
  EXPECT_EQ(split, 0);
}

}  // namespace
