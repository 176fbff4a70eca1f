// Publishing a catalogue while connections read it: a connection sees one
// catalogue whole, the connections of one query agree, a publish waits
// until no connection holds the catalogue, and readers that arrive while it
// waits let it go first. Each test moves on at points that it observes (a
// publish beginning to wait for a lock, a reader's queries done), never
// after a sleep.

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "tests/qbase/StoreFixture.h"
#include "tests/qbase/WatchedPublish.h"
#include "tests/support/AwaitCount.h"

namespace qbase::test {
namespace {

using pevo::test::AwaitCount;

constexpr int kRecords = 10;

// A catalogue in which every record carries its generation.
StoreContent Generation(short g) {
  StoreContent c = EmptyCatalogContent();
  for (int i = 0; i < kRecords; ++i) {
    const std::wstring n = std::to_wstring(i);
    c[kCategoryRecords].push_back(Record("CAT", L"C" + n, {{1108, g}}));
    c[kPropertyRecords].push_back(Record("PRT", L"P" + n, {{1101, g}}));
    c[kMappingRecords].push_back(Record("PMD", L"M" + n, {{1508, L"C" + n}, {1111, g}}));
  }
  return c;
}

// The generation that every record of the class carries on the connection;
// nothing when they disagree or a read fails.
std::optional<short> GenerationOf(CQbase& db, const char* recordClass, short attribute) {
  std::optional<short> seen;
  int records = 0;
  for (bool found = db.fetchFirstMember(recordClass); found; found = db.fetchNextMember(), ++records) {
    short g = -1;
    if (!db.getShort(attribute, g) || (seen && *seen != g)) return std::nullopt;
    seen = g;
  }
  if (records != kRecords) return std::nullopt;
  return seen;
}

class PublishWhileReadingTest : public ::testing::Test {
protected:
  PublishWhileReadingTest() { Publish(m_dir.path(), Generation(0)); }
  ScratchDirectory m_dir;
};

TEST_F(PublishWhileReadingTest, ReadersSeeWholeCatalogsOnly) {
  constexpr short kPublishes = 20;
  constexpr int kReaders = 4;
  std::atomic<bool> publishing{true};
  std::atomic<int> failures{0};
  std::atomic<int> queries{0};
  std::mutex seenMutex;
  std::set<short> seen;

  std::vector<std::thread> readers;
  for (int r = 0; r < kReaders; ++r)
    readers.emplace_back([&] {
      while (publishing) {
        // One query: three connections, each opened while the ones before
        // are still open.
        auto category = Connect(DdqPath(m_dir.path()), CategoryPath(m_dir.path()));
        std::optional<short> g;  // assigned: MinGW's GCC 12 misreads ?: here as maybe uninitialised
        if (category) g = GenerationOf(*category, "CAT", 1108);
        auto property = Connect(DdqPath(m_dir.path()), PropertyPath(m_dir.path()));
        const std::optional<short> gp = property ? GenerationOf(*property, "PRT", 1101) : std::nullopt;
        auto mapping = Connect(DdqPath(m_dir.path()), MappingPath(m_dir.path()));
        std::optional<short> gm;
        if (mapping) {
          mapping->setFilter(1508, "=", std::wstring(L"C3"));
          short value = -1;
          if (mapping->fetchFirstMember("PMD") && mapping->getShort(1111, value) && !mapping->fetchNextMember())
            gm = value;
        }
        if (!g || g != gp || g != gm) ++failures;
        if (g) {
          const std::lock_guard lock(seenMutex);
          seen.insert(*g);
        }
        mapping.reset();
        property.reset();
        category.reset();
        ++queries;
        queries.notify_all();
      }
    });
  for (short g = 1; g <= kPublishes; ++g) {
    Publish(m_dir.path(), Generation(g));
    // Each reader may finish one query that locked before this publish;
    // one more finished query locked after it and read this generation.
    AwaitCount(queries, queries.load() + kReaders + 1);
  }
  publishing = false;
  for (std::thread& t : readers) t.join();

  EXPECT_EQ(failures.load(), 0);
  EXPECT_GE(seen.size(), 2u) << "the readers saw no publish";
  EXPECT_TRUE(Verify(m_dir.path()).empty());
}

// The generation that every record of the catalogue read whole carries;
// nothing when they disagree.
std::optional<short> GenerationOf(const StoreContent& content) {
  std::optional<short> seen;
  for (const auto& records : content)
    for (const StoreRecord& record : records)
      for (const auto& [number, value] : record.attributes) {
        const short* g = std::get_if<short>(&value);
        if (g == nullptr) continue;
        if (seen && *seen != *g) return std::nullopt;
        seen = *g;
      }
  return seen;
}

// A whole-store read (dump, verify, the site, ...) holds the catalogue's
// shared lock: under publishes it reads one catalogue whole, each time,
// and never reports as damage a catalogue that a publish replaced under it.
TEST_F(PublishWhileReadingTest, WholeStoreReadsSeeWholeCatalogsOnly) {
  constexpr short kPublishes = 20;
  constexpr int kReaders = 3;
  std::atomic<bool> publishing{true};
  std::atomic<int> reads{0};
  std::mutex problemsMutex;
  std::vector<std::string> problems;

  std::vector<std::thread> readers;
  for (int r = 0; r < kReaders; ++r)
    readers.emplace_back([&, r] {
      while (publishing) {
        std::string problem;
        if (r == 0) {
          const std::vector<std::string> found = Verify(m_dir.path());
          if (!found.empty()) problem = "verify: " + found.front();
        } else {
          ReadBack back;
          const Status read = ReadStore(m_dir.path(), pevo::schema::CatalogFiles(), back);
          if (!read.ok())
            problem = "read: " + read.message();
          else if (!GenerationOf(back.content))
            problem = "read: records of two catalogues";
        }
        if (!problem.empty()) {
          const std::lock_guard lock(problemsMutex);
          problems.push_back(problem);
        }
        ++reads;
        reads.notify_all();
      }
    });
  for (short g = 1; g <= kPublishes; ++g) {
    Publish(m_dir.path(), Generation(g));
    AwaitCount(reads, reads.load() + kReaders + 1);
  }
  publishing = false;
  for (std::thread& t : readers) t.join();

  EXPECT_EQ(problems, std::vector<std::string>{});
}

TEST_F(PublishWhileReadingTest, PublishWaitsUntilNoConnectionReads) {
  WatchedPublish publish;
  auto first = Connect(DdqPath(m_dir.path()), CategoryPath(m_dir.path()));
  ASSERT_NE(first, nullptr);
  publish.Start([this] { Publish(m_dir.path(), Generation(1)); });
  EXPECT_TRUE(publish.AwaitLockWait()) << "the publish did not wait for the reader";
  // A connection of the same query, opened while the publish waits, sees
  // the catalogue the first one sees.
  auto second = Connect(DdqPath(m_dir.path()), MappingPath(m_dir.path()));
  ASSERT_NE(second, nullptr);
  second->setFilter(1508, "=", std::wstring(L"C1"));
  short g = -1;
  ASSERT_TRUE(second->fetchFirstMember("PMD") && second->getShort(1111, g));
  EXPECT_EQ(g, 0);
  EXPECT_EQ(GenerationOf(*first, "CAT", 1108), std::optional<short>(0));
  second->closeDatabase();
  EXPECT_FALSE(publish.Returned());
  first.reset();  // destroying an open handle closes it
  publish.Join();
  auto after = Connect(DdqPath(m_dir.path()), CategoryPath(m_dir.path()));
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(GenerationOf(*after, "CAT", 1108), std::optional<short>(1));
}

// Readers whose locks overlap without end cannot keep a publish out: one
// that arrives while the publish waits reads the new catalogue.
TEST_F(PublishWhileReadingTest, AReaderArrivingWhileAPublishWaitsReadsTheNewCatalog) {
  WatchedPublish publish;
  auto first = Connect(DdqPath(m_dir.path()), CategoryPath(m_dir.path()));
  ASSERT_NE(first, nullptr);
  publish.Start([this] { Publish(m_dir.path(), Generation(1)); });
  // The publish holds its turn and waits for the first reader.
  EXPECT_TRUE(publish.AwaitLockWait());
  std::atomic<int> opened{0};
  std::optional<short> arriving;
  std::thread reader([&] {
    CQbase db;
    const bool open = db.openDatabase(DdqPath(m_dir.path()), CategoryPath(m_dir.path()), false);
    ++opened;
    opened.notify_all();
    if (open && db.lockForRead()) arriving = GenerationOf(db, "CAT", 1108);
  });
  // The reader holds the old catalogue's files, which the publish cannot
  // replace before the first reader goes, and asks for its lock next.
  AwaitCount(opened, 1);
  EXPECT_EQ(GenerationOf(*first, "CAT", 1108), std::optional<short>(0));
  first.reset();
  publish.Join();
  reader.join();
  EXPECT_EQ(arriving, std::optional<short>(1));
}

// A publish between opening and locking: the lock moves the connection onto
// the new catalogue, whole.
TEST_F(PublishWhileReadingTest, LockAfterAPublishReadsTheNewCatalog) {
  CQbase db;
  ASSERT_TRUE(db.openDatabase(DdqPath(m_dir.path()), MappingPath(m_dir.path()), false));
  Publish(m_dir.path(), Generation(7));
  ASSERT_TRUE(db.lockForRead());
  EXPECT_EQ(GenerationOf(db, "PMD", 1111), std::optional<short>(7));
}

// An open connection keeps reading the files it opened, whole, after a
// publish replaced them.
TEST_F(PublishWhileReadingTest, UnlockedConnectionKeepsItsFiles) {
  CQbase db;
  ASSERT_TRUE(db.openDatabase(DdqPath(m_dir.path()), PropertyPath(m_dir.path()), false));
  ASSERT_TRUE(db.fetchFirstMember("PRT"));
  Publish(m_dir.path(), Generation(3));
  EXPECT_EQ(GenerationOf(db, "PRT", 1101), std::optional<short>(0));
}

}  // namespace
}  // namespace qbase::test
