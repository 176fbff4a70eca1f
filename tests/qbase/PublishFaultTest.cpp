// A publish that fails or dies at any one of its system calls leaves the
// directory serving the old catalogue whole or the new one whole: readers
// never fail, verify finds nothing wrong (a catalogue left mid-publish is
// reported as such), and the next publish succeeds and leaves nothing
// behind. Each call of one publish fails in turn through the os layer's
// test seam, with each error; on POSIX a child process publishing also
// dies at each call.

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>
#include <set>
#include <thread>
#include <tuple>

#include "platform/qbase/os/FaultSeam.h"
#include "tests/qbase/StoreFixture.h"
#include "tests/qbase/TaggedCatalog.h"

#if !defined(_WIN32)
#  include <sys/wait.h>
#  include <unistd.h>
#endif

namespace qbase::test {
namespace {

namespace fs = std::filesystem;

constexpr short kOld = 1;
constexpr short kNew = 2;

// The same through a connection of its own to one data file.
std::optional<short> ConnectionTag(const std::wstring& qpd, const std::wstring& ddq, const char* recordClass,
                                   short attribute) {
  const auto db = Connect(ddq, qpd);
  return db ? TagOf(*db, recordClass, attribute) : std::nullopt;
}

// The tag of the catalogue a query is served, through connections to each
// data file, after the same through the store's whole read; none when they
// fail or disagree.
std::optional<short> ServedTag(const fs::path& dir) {
  const std::optional<short> category = ConnectionTag(CategoryPath(dir), DdqPath(dir), "CAT", 1108);
  if (!category || ConnectionTag(PropertyPath(dir), DdqPath(dir), "PRT", 1101) != category ||
      ConnectionTag(MappingPath(dir), DdqPath(dir), "PMD", 1111) != category)
    return std::nullopt;
  ReadBack back;
  if (!ReadStore(dir, pevo::schema::CatalogFiles(), back).ok()) return std::nullopt;
  // The same records, in whatever order the store keeps them.
  const auto sorted = [](std::vector<StoreRecord> records) {
    for (StoreRecord& r : records) std::ranges::sort(r.attributes);
    std::ranges::sort(records, {}, &StoreRecord::objectId);
    return records;
  };
  const StoreContent expected = Tagged(*category);
  for (std::size_t f = 0; f < expected.size(); ++f) {
    const std::vector<StoreRecord> got = sorted(back.content[f]);
    const std::vector<StoreRecord> want = sorted(expected[f]);
    if (got.size() != want.size()) return std::nullopt;
    for (std::size_t r = 0; r < want.size(); ++r)
      if (got[r].recordClass != want[r].recordClass || got[r].objectId != want[r].objectId ||
          got[r].attributes != want[r].attributes)
        return std::nullopt;
  }
  return category;
}

// Whether an outcome says the new catalogue is in place.
bool InPlace(const Status& published) {
  return published.ok() || published.kind() == StatusKind::NotDurable || published.kind() == StatusKind::LeftBehind;
}

// What verify says, each problem either none or a catalogue left
// mid-publish.
bool VerifiesWhole(const fs::path& dir) {
  for (const Status& problem : VerifyStore(dir, pevo::schema::CatalogFiles()))
    if (problem.kind() != StatusKind::Busy) return false;
  return true;
}

// The names in the directory.
std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// The seam's state: the calls seen, the one to fail, how it fails.
std::atomic<int> g_calls{0};
std::atomic<int> g_failAt{0};
std::atomic<int> g_error{0};
std::atomic<bool> g_die{false};
std::atomic<int> g_lastSync{0};
std::atomic<int> g_lastRename{0};
std::atomic<os::FaultPoint> g_failed{os::FaultPoint::Write};
constexpr int kDiedAtTheFault = 77;

// Only the calls of the thread that installed the seam count: readers on
// other threads go through it untouched.
thread_local bool t_publishing = false;

int CountAndFail(os::FaultPoint point) {
  if (!t_publishing) return 0;
  const int call = ++g_calls;
  if (point == os::FaultPoint::Sync) g_lastSync = call;
  if (point == os::FaultPoint::Rename) g_lastRename = call;
  if (call != g_failAt) return 0;
  g_failed = point;
#if !defined(_WIN32)
  if (g_die) _exit(kDiedAtTheFault);
#endif
  return g_error;
}

// The seam installed for one publish.
class Fault {
public:
  Fault(int failAt, int error, bool die) {
    g_calls = 0;
    g_failAt = failAt;
    g_error = error;
    g_die = die;
    t_publishing = true;
    os::SetFaultHook(&CountAndFail);
  }
  ~Fault() {
    os::SetFaultHook(nullptr);
    t_publishing = false;
  }
  Fault(const Fault&) = delete;
  Fault& operator=(const Fault&) = delete;
  static int calls() { return g_calls; }
  // The last flush of the publish, that of the directory.
  static int lastSync() { return g_lastSync; }
  // The last rename of the publish, that of the dictionary.
  static int lastRename() { return g_lastRename; }
  // The kind of call that was failed.
  static os::FaultPoint failed() { return g_failed; }
};

class PublishFaultTest : public ::testing::Test {
protected:
  PublishFaultTest() { Publish(m_dir.path(), Tagged(kOld)); }

  // The calls of one publish of the new catalogue over the old.
  int CallsOfOnePublish() {
    {
      const Fault none(0, 0, false);
      EXPECT_TRUE(PublishStore(m_dir.path(), pevo::schema::CatalogLayout(), Tagged(kNew)).ok());
      m_calls = Fault::calls();
      m_lastSync = Fault::lastSync();
      m_lastRename = Fault::lastRename();
    }
    Publish(m_dir.path(), Tagged(kOld));
    return m_calls;
  }

  // After a publish that failed or died: the directory serves one whole
  // catalogue (expected, when known), verify agrees, and the next publish
  // succeeds and leaves only the store's files.
  void ExpectWholeThenRepublish(std::optional<short> expected, const std::string& context) {
    const std::optional<short> served = ServedTag(m_dir.path());
    EXPECT_TRUE(served == kOld || served == kNew) << context;
    if (expected) {
      EXPECT_EQ(served, expected) << context;
    }
    EXPECT_TRUE(VerifiesWhole(m_dir.path())) << context;
    const Status next = PublishStore(m_dir.path(), pevo::schema::CatalogLayout(), Tagged(kOld));
    ASSERT_TRUE(next.ok()) << context << ": " << next.message();
    EXPECT_EQ(Names(m_dir.path()),
              (std::set<std::string>{"Category.ddq", "Category.qpd", "Property.qpd", "ProductDbToPEVO.qpd"}))
        << context;
    EXPECT_TRUE(Verify(m_dir.path()).empty()) << context;
  }

#if !defined(_WIN32)
  // A child process that publishes the catalogue of the tag (the new one
  // unless told) and dies at that call; true when it died there.
  bool ChildPublishDiesAt(int call, short tag = kNew) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
      const Fault fault(call, 0, true);
      (void)PublishStore(m_dir.path(), pevo::schema::CatalogLayout(), Tagged(tag));
      _exit(0);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == kDiedAtTheFault;
  }
#endif

  ScratchDirectory m_dir;
  int m_calls = 0;
  int m_lastSync = 0;
  int m_lastRename = 0;
};

TEST_F(PublishFaultTest, EachFailedCallLeavesOneWholeCatalogAndTheOutcomeSaysWhich) {
  ASSERT_EQ(ServedTag(m_dir.path()), kOld);
  const int calls = CallsOfOnePublish();
  ASSERT_GT(calls, 10);
  // EPERM as a file system without hard links gives it, too.
  for (const int error : {EIO, ENOSPC, EXDEV, EPERM}) {
    for (int failAt = 1; failAt <= calls; ++failAt) {
      const std::string context = "call " + std::to_string(failAt) + " fails with errno " + std::to_string(error);
      // A connection opened before the publish, locked and read after it.
      CQbase early;
      ASSERT_TRUE(early.openDatabase(DdqPath(m_dir.path()), CategoryPath(m_dir.path()), false));
      Status published;
      {
        const Fault fault(failAt, error, false);
        published = PublishStore(m_dir.path(), pevo::schema::CatalogLayout(), Tagged(kNew));
        // Where there are no hard links, the old data files are copied.
        if (error == EPERM && Fault::failed() == os::FaultPoint::Link) {
          EXPECT_TRUE(published.ok()) << context;
        }
      }
      // In place and reported so, or not and reported as failed; a failed
      // publish puts back every file at its own name.
      const bool inPlace = InPlace(published);
      EXPECT_TRUE(inPlace || published.kind() == StatusKind::WriteFailed) << context << ": " << published.message();
      if (!inPlace) {
        EXPECT_TRUE(Verify(m_dir.path()).empty()) << context;
      }
      EXPECT_TRUE(early.lockForRead()) << context;
      EXPECT_TRUE(early.fetchFirstMember("CAT")) << context;
      early.closeDatabase();
      ExpectWholeThenRepublish(inPlace ? kNew : kOld, context);
    }
  }
}

TEST_F(PublishFaultTest, OnlyTheDirectorysLastFlushIsReportedAsInPlaceButNotDurable) {
  const int calls = CallsOfOnePublish();
  int notDurable = 0;
  for (int failAt = 1; failAt <= calls; ++failAt) {
    Status published;
    {
      const Fault fault(failAt, EIO, false);
      published = PublishStore(m_dir.path(), pevo::schema::CatalogLayout(), Tagged(kNew));
    }
    if (published.kind() == StatusKind::NotDurable) {
      ++notDurable;
      EXPECT_EQ(failAt, m_lastSync) << published.message();
      EXPECT_NE(published.systemError(), 0);  // EIO, or the Windows error for it
    }
    Publish(m_dir.path(), Tagged(kOld));
  }
  EXPECT_EQ(notDurable, 1);
}

using PublishFaultWhileReadingTest = PublishFaultTest;

TEST_F(PublishFaultWhileReadingTest, QueriesNeverFailWhileEachCallOfAPublishFails) {
  const int calls = CallsOfOnePublish();
  std::atomic<bool> publishing{true};
  std::atomic<int> queries{0};
  std::atomic<int> failures{0};
  std::thread reader([&] {
    while (publishing) {
      const std::optional<short> tag = QueryTag(m_dir.path());
      if (tag != kOld && tag != kNew) ++failures;
      ++queries;
    }
  });
  while (queries == 0) std::this_thread::yield();  // the reader is under way
  for (int failAt = 1; failAt <= calls; ++failAt) {
    {
      const Fault fault(failAt, EIO, false);
      (void)PublishStore(m_dir.path(), pevo::schema::CatalogLayout(), Tagged(kNew));
    }
    Publish(m_dir.path(), Tagged(kOld));
  }
  publishing = false;
  reader.join();
  EXPECT_EQ(failures.load(), 0) << "of " << queries.load() << " queries";
}

#if !defined(_WIN32)
TEST_F(PublishFaultTest, APublishThatDiesAtAnyCallLeavesOneWholeCatalog) {
  const int calls = CallsOfOnePublish();
  for (int dieAt = 1; dieAt <= calls; ++dieAt) {
    const std::string context = "dies at call " + std::to_string(dieAt);
    ASSERT_TRUE(ChildPublishDiesAt(dieAt)) << context;
    ExpectWholeThenRepublish(std::nullopt, context);
  }
}

// Republishing the catalogue in place writes files of the same generation
// under the same names: wherever that stops, the catalogue is served whole,
// and its bytes are those it had.
TEST_F(PublishFaultTest, RepublishingTheSameCatalogThatFailsOrDiesAtAnyCallLeavesItServed) {
  const std::vector<std::uint8_t> before = ReadBytes(CategoryPath(m_dir.path()));
  int calls = 0;
  {
    const Fault none(0, 0, false);
    ASSERT_TRUE(PublishStore(m_dir.path(), pevo::schema::CatalogLayout(), Tagged(kOld)).ok());
    calls = Fault::calls();
  }
  for (int at = 1; at <= calls; ++at) {
    for (const bool die : {false, true}) {
      const std::string context = (die ? "dies at call " : "fails at call ") + std::to_string(at);
      if (die) {
        ASSERT_TRUE(ChildPublishDiesAt(at, kOld)) << context;
      } else {
        const Fault fault(at, EIO, false);
        (void)PublishStore(m_dir.path(), pevo::schema::CatalogLayout(), Tagged(kOld));
      }
      EXPECT_EQ(ServedTag(m_dir.path()), kOld) << context;
      EXPECT_TRUE(Verify(m_dir.path()).empty()) << context;
      EXPECT_EQ(ReadBytes(CategoryPath(m_dir.path())), before) << context;
      ExpectWholeThenRepublish(kOld, context);
    }
  }
}

TEST_F(PublishFaultTest, APublishThatDiesBeforeItsDictionaryIsRenamedLeavesTheOldCatalogServedMidPublish) {
  CallsOfOnePublish();
  ASSERT_TRUE(ChildPublishDiesAt(m_lastRename));

  // Every data file at its path is the new one; the old ones are read.
  EXPECT_EQ(ServedTag(m_dir.path()), kOld);
  const std::vector<Status> problems = VerifyStore(m_dir.path(), pevo::schema::CatalogFiles());
  ASSERT_EQ(problems.size(), 3u);
  for (const Status& problem : problems) {
    EXPECT_EQ(problem.kind(), StatusKind::Busy);
    EXPECT_NE(problem.message().find("left by a publish that did not finish: served whole as "), std::string::npos)
        << problem.message();
  }
  ExpectWholeThenRepublish(kOld, "after the mid-publish state");
}
#endif

// The seam's state for two faults in one publish: the read and the rename
// to fail (0 for none), counted each on its own.
std::atomic<int> g_reads{0};
std::atomic<int> g_renames{0};
std::atomic<int> g_failRead{0};
std::atomic<int> g_failRename{0};

int FailOneReadAndOneRename(os::FaultPoint point) {
  if (!t_publishing) return 0;
  if (point == os::FaultPoint::Read) return ++g_reads == g_failRead ? EIO : 0;
  if (point == os::FaultPoint::Rename) return ++g_renames == g_failRename ? EIO : 0;
  return 0;
}

// Publishes the new catalogue with those two faults; the reads and the
// renames it made come back in the counters.
Status PublishWithTwoFaults(const fs::path& dir, int failRead, int failRename) {
  g_reads = 0;
  g_renames = 0;
  g_failRead = failRead;
  g_failRename = failRename;
  t_publishing = true;
  os::SetFaultHook(&FailOneReadAndOneRename);
  const Status published = PublishStore(dir, pevo::schema::CatalogLayout(), Tagged(kNew));
  os::SetFaultHook(nullptr);
  t_publishing = false;
  return published;
}

// A head of the catalogue in place that cannot be read (the dictionary's
// or a data file's) never lets a later failure leave a data file without
// the name its readers fall back to: a publish that says it failed leaves
// every file at its own name the old catalogue's, and one that says it is
// in place serves the new one.
TEST_F(PublishFaultTest, EachReadErrorTimesEachRenameErrorLeavesTheCatalogTheOutcomeNames) {
  ASSERT_TRUE(PublishWithTwoFaults(m_dir.path(), 0, 0).ok());
  const int reads = g_reads;
  const int renames = g_renames;
  ASSERT_GE(reads, 4);  // the heads of the dictionary and of each data file
  ASSERT_EQ(renames, 4);
  Publish(m_dir.path(), Tagged(kOld));
  for (int failRead = 0; failRead <= reads; ++failRead) {
    for (int failRename = 0; failRename <= renames; ++failRename) {
      const std::string context = "read " + std::to_string(failRead) + ", rename " + std::to_string(failRename);
      const Status published = PublishWithTwoFaults(m_dir.path(), failRead, failRename);
      const bool inPlace = InPlace(published);
      EXPECT_EQ(inPlace, failRead == 0 && failRename == 0) << context << ": " << published.message();
      if (!inPlace) {
        EXPECT_EQ(published.kind(), StatusKind::WriteFailed) << context << ": " << published.message();
        EXPECT_EQ(ServedTag(m_dir.path()), kOld) << context;
        EXPECT_TRUE(Verify(m_dir.path()).empty()) << context;
      }
      ExpectWholeThenRepublish(inPlace ? kNew : kOld, context);
    }
  }
}

// A generation name that cannot be removed once the new catalogue is in
// place leaves that catalogue served and the outcome names what is left:
// each of the three removals of the clean-up, and no other call.
TEST_F(PublishFaultTest, AGenerationNameThatCannotBeRemovedIsReportedAsLeftBehind) {
  const int calls = CallsOfOnePublish();
  std::set<std::string> named;
  for (int failAt = 1; failAt <= calls; ++failAt) {
    Status published;
    {
      const Fault fault(failAt, EIO, false);
      published = PublishStore(m_dir.path(), pevo::schema::CatalogLayout(), Tagged(kNew));
    }
    if (published.kind() == StatusKind::LeftBehind) {
      const std::string& message = published.message();
      for (const char* name : {"Category.qpd.", "Property.qpd.", "ProductDbToPEVO.qpd."})
        if (message.find(name) != std::string::npos) named.insert(name);
      EXPECT_NE(published.systemError(), 0) << message;
      EXPECT_EQ(ServedTag(m_dir.path()), kNew) << message;
    }
    Publish(m_dir.path(), Tagged(kOld));
  }
  EXPECT_EQ(named.size(), 3u);
}

// The directory whose temporaries the clean-up stand-in below removes.
fs::path g_cleanedDirectory;

// Stands for another publish's clean-up that takes the lock of a new
// temporary first and removes it: at the first lock, every temporary goes.
int RemoveTemporariesAtTheFirstLock(os::FaultPoint point) {
  if (point != os::FaultPoint::Lock || !t_publishing || ++g_calls != 1) return 0;
  for (const fs::directory_entry& e : fs::directory_iterator(g_cleanedDirectory))
    if (e.path().extension() == ".tmp") fs::remove(e.path());
  return 0;
}

TEST_F(PublishFaultTest, ATemporaryRemovedAsItIsCreatedIsCreatedAgain) {
  g_cleanedDirectory = m_dir.path();
  g_calls = 0;
  t_publishing = true;
  os::SetFaultHook(&RemoveTemporariesAtTheFirstLock);
  const Status published = PublishStore(m_dir.path(), pevo::schema::CatalogLayout(), Tagged(kNew));
  os::SetFaultHook(nullptr);
  t_publishing = false;

  ASSERT_GE(g_calls.load(), 1);
  EXPECT_TRUE(published.ok()) << published.message();
  ExpectWholeThenRepublish(kNew, "a temporary removed as it was created");
}

TEST(PublishLocking, ACurrentFileThatCannotBeOpenedFailsThePublishWithNothingReplaced) {
  for (const char* name : {"Category.ddq", "Category.qpd", "Property.qpd", "ProductDbToPEVO.qpd"}) {
    const ScratchDirectory dir;
    Publish(dir.path(), Tagged(kOld));
    fs::remove(dir.path() / name);
    fs::create_directory(dir.path() / name);  // there, but no file to open and lock
    std::vector<std::vector<std::uint8_t>> before;
    for (const fs::directory_entry& e : fs::directory_iterator(dir.path()))
      if (e.is_regular_file()) before.push_back(ReadBytes(e.path()));

    const Status published = PublishStore(dir.path(), pevo::schema::CatalogLayout(), Tagged(kNew));

    EXPECT_EQ(published.kind(), StatusKind::WriteFailed) << name;
    EXPECT_NE(published.message().find(std::string(name) + ": cannot open the current file to lock it"),
              std::string::npos)
        << published.message();
    std::vector<std::vector<std::uint8_t>> after;
    for (const fs::directory_entry& e : fs::directory_iterator(dir.path()))
      if (e.is_regular_file()) after.push_back(ReadBytes(e.path()));
    EXPECT_EQ(after, before) << name;
    EXPECT_EQ(Names(dir.path()),
              (std::set<std::string>{"Category.ddq", "Category.qpd", "Property.qpd", "ProductDbToPEVO.qpd"}))
        << name;
  }
}

}  // namespace
}  // namespace qbase::test
