// Publishing over a catalogue whose files readers hold open. POSIX renames
// over open files; Windows refuses to replace an open file, so the store
// moves it aside first, and a reader between the two steps waits for the new
// file. Either way the publish succeeds and every reader sees one whole
// catalogue. The directory itself: POSIX lets it be renamed while a reader
// holds it, and the reader reads on from it; Windows refuses the rename
// until the reader has closed it.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <string>

#include "platform/qbase/CQbase.h"
#include "platform/qbase/files/PublishStore.h"
#include "schema/StoreLayout.h"
#include "tests/qbase/WatchedPublish.h"

#if defined(_WIN32)
#  include <process.h>
#  define PEVO_TEST_PID _getpid()
#else
#  include <unistd.h>
#  define PEVO_TEST_PID getpid()
#endif

namespace {

namespace fs = std::filesystem;

class ReplaceOpenFiles : public ::testing::Test {
protected:
  ReplaceOpenFiles() {
    static std::atomic<int> counter{0};
    m_dir =
        fs::temp_directory_path() / ("pevo-replace-" + std::to_string(PEVO_TEST_PID) + "-" + std::to_string(counter++));
    fs::remove_all(m_dir);
    Publish(L"A");
  }
  ~ReplaceOpenFiles() override {
    std::error_code ignored;
    fs::remove_all(m_dir, ignored);
  }

  // A catalogue whose one unit has the given text.
  void Publish(const std::wstring& unit) {
    qbase::StoreContent content = pevo::schema::EmptyCatalogContent();
    content[pevo::schema::kMappingRecords].push_back({"PUM", L"U1", {{1509, unit}, {1111, short{1}}}});
    const qbase::Status published = qbase::PublishStore(m_dir, pevo::schema::CatalogLayout(), content);
    EXPECT_TRUE(published.ok()) << published.message();
  }

  bool Open(CQbase& qb) const {
    return qb.openDatabase((m_dir / "Category.ddq").wstring(), (m_dir / "ProductDbToPEVO.qpd").wstring(), false);
  }

  static std::wstring Unit(CQbase& qb) {
    CWsz text;
    if (!qb.fetchFirstMember("PUM") || !qb.getWsz(1509, text, -1)) return L"<none>";
    return static_cast<const wchar_t*>(text);
  }

  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_dir)) names.insert(entry.path().filename().string());
    return names;
  }

  fs::path m_dir;
};

const std::set<std::string> kCatalogFiles = {"Category.ddq", "Category.qpd", "Property.qpd", "ProductDbToPEVO.qpd"};

TEST_F(ReplaceOpenFiles, APublishReplacesFilesThatAnUnlockedReaderHoldsOpen) {
  CQbase reader;
  ASSERT_TRUE(Open(reader));
  ASSERT_NO_THROW(Publish(L"B"));
  // Locking finds its files replaced and takes the new catalogue whole.
  ASSERT_TRUE(reader.lockForRead());
  EXPECT_EQ(Unit(reader), L"B");
  reader.closeDatabase();
  EXPECT_EQ(Files(), kCatalogFiles);
}

TEST_F(ReplaceOpenFiles, APublishWaitsForALockedReaderWhichKeepsReadingTheOldCatalog) {
  qbase::test::WatchedPublish publish;
  CQbase reader;
  ASSERT_TRUE(Open(reader));
  ASSERT_TRUE(reader.lockForRead());
  publish.Start([this] { Publish(L"B"); });
  EXPECT_TRUE(publish.AwaitLockWait()) << "the publish did not wait for the read lock";
  EXPECT_EQ(Unit(reader), L"A");
  reader.closeDatabase();
  publish.Join();

  CQbase next;
  ASSERT_TRUE(Open(next) && next.lockForRead());
  EXPECT_EQ(Unit(next), L"B");
  next.closeDatabase();
  EXPECT_EQ(Files(), kCatalogFiles);
}

TEST_F(ReplaceOpenFiles, ADirectoryThatAReaderHoldsIsRenamedOnlyWherePosixAllowsIt) {
  const fs::path moved = m_dir.string() + "-moved";
  CQbase reader;
  ASSERT_TRUE(Open(reader));
  std::error_code renamed;
  fs::rename(m_dir, moved, renamed);
#if defined(_WIN32)
  EXPECT_TRUE(renamed) << "the directory was renamed while a reader held it";
  ASSERT_TRUE(reader.lockForRead());
  EXPECT_EQ(Unit(reader), L"A");
  reader.closeDatabase();
  fs::rename(m_dir, moved, renamed);
#else
  ASSERT_TRUE(reader.lockForRead()) << reader.lastStatus().message();
  EXPECT_EQ(Unit(reader), L"A");
  reader.closeDatabase();
#endif
  EXPECT_FALSE(renamed) << renamed.message();
  fs::rename(moved, m_dir, renamed);
}

}  // namespace
