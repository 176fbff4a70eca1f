// Publishes through a path that is switched to another catalogue directory
// while they run, as a release is rolled out: each publish lands whole in
// the one directory that the path named when it began, and the other
// directory keeps what it served. First the path is switched at each call
// of one publish in turn (a symlink switched; on Linux two directories
// exchanged), then another thread keeps switching a symlink while
// publishes run and readers of each directory and a monitor of its file
// names never meet anything but whole files of a catalogue. Both
// directories verify clean afterwards, with nothing left beside their four
// files. POSIX.

#include <array>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#if defined(__linux__)
#  include <fcntl.h>
#  include <stdio.h>
#endif

#include "platform/qbase/files/FileEncoder.h"
#include "platform/qbase/os/FaultSeam.h"
#include "tests/qbase/StoreFixture.h"
#include "tests/qbase/TaggedCatalog.h"

namespace qbase::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Tags 1 and 2 are the two directories' first catalogues; the publishes
// take the tags after them, one each.
constexpr short kFirstPublished = 3;
constexpr short kLastPublished = 300;
constexpr auto kRunFor = 2s;

// The store's four file names, the data files first.
std::vector<std::string> StoreNames() {
  const StoreFiles files = pevo::schema::CatalogFiles();
  std::vector<std::string> names = files.data;
  names.push_back(files.dictionary);
  return names;
}

// Every file that any catalogue of the test can have at a name, byte for
// byte: a publish writes the same bytes for the same content.
class KnownFiles {
public:
  KnownFiles() : m_images(StoreNames().size()) {
    for (short tag = 1; tag <= kLastPublished; ++tag) {
      files::EncodedStore encoded = files::EncodeStore(pevo::schema::CatalogLayout(), Tagged(tag));
      encoded.data.push_back(std::move(encoded.dictionary));
      for (std::size_t i = 0; i < encoded.data.size(); ++i)
        m_images[i].insert(std::string(encoded.data[i].begin(), encoded.data[i].end()));
    }
  }
  // Whether the bytes are a whole file that the name i can hold.
  bool IsWhole(std::size_t i, const std::string& bytes) const { return m_images[i].contains(bytes); }

private:
  std::vector<std::unordered_set<std::string>> m_images;
};

// The files in the directory.
std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// What the threads beside the publishes saw that they never may.
class Sightings {
public:
  void Add(const std::string& what) {
    const std::lock_guard lock(m_mutex);
    if (m_seen.size() < 10) m_seen.push_back(what);
    ++m_count;
  }
  int count() const {
    const std::lock_guard lock(m_mutex);
    return m_count;
  }
  std::string Listed() const {
    const std::lock_guard lock(m_mutex);
    std::string listed;
    for (const std::string& s : m_seen) listed += "\n  " + s;
    return listed;
  }

private:
  mutable std::mutex m_mutex;
  std::vector<std::string> m_seen;
  int m_count = 0;
};

// Points the link at target in one step: a new link renamed over it.
void PointLink(const fs::path& link, const fs::path& target) {
  const fs::path next = link.string() + ".next";
  fs::create_directory_symlink(target, next);
  fs::rename(next, link);
}

// How the path is switched to the other directory.
enum class Switch {
  Link,      // the symlink the publish is given is pointed at the other
  Exchange,  // the directory at the path is exchanged with the other (Linux)
};

// The seam's state: the calls of the publish seen, the one before which
// the path is switched, how, and the two paths.
int g_calls = 0;
int g_switchAt = 0;
Switch g_switch = Switch::Link;
fs::path g_path;
fs::path g_other;
bool g_switchFailed = false;

// The path is switched just before that call of the publish; every call
// goes on.
int SwitchAtOneCall(os::FaultPoint /*point*/) {
  if (++g_calls != g_switchAt) return 0;
  if (g_switch == Switch::Link) {
    PointLink(g_path, g_other);
  } else {
#if defined(__linux__)
    g_switchFailed = ::renameat2(AT_FDCWD, g_path.c_str(), AT_FDCWD, g_other.c_str(), RENAME_EXCHANGE) != 0;
#endif
  }
  return 0;
}

// One publish of the tag through the path, switched before the call
// switchAt (none when 0); the calls it made.
int PublishSwitchedAt(const fs::path& path, const fs::path& other, Switch how, int switchAt, short tag) {
  g_calls = 0;
  g_switchFailed = false;
  g_switchAt = switchAt;
  g_switch = how;
  g_path = path;
  g_other = other;
  os::SetFaultHook(&SwitchAtOneCall);
  const Status published = PublishStore(path, pevo::schema::CatalogLayout(), Tagged(tag));
  os::SetFaultHook(nullptr);
  EXPECT_TRUE(published.ok()) << "switched at call " << switchAt << ": " << published.message();
  return g_calls;
}

TEST(PublishThroughSwitchedLink, APathSwitchedAtAnyCallOfAPublishLeavesItWholeInTheDirectoryItOpened) {
  std::vector<Switch> ways{Switch::Link};
#if defined(__linux__)
  ways.push_back(Switch::Exchange);
#endif
  const std::set<std::string> storeNames = [] {
    const std::vector<std::string> names = StoreNames();
    return std::set<std::string>(names.begin(), names.end());
  }();
  for (const Switch how : ways) {
    int calls = 1;  // the first publish, not switched, counts them
    for (int switchAt = 0; switchAt <= calls; ++switchAt) {
      const std::string context =
          std::string(how == Switch::Link ? "link" : "exchange") + " switched at call " + std::to_string(switchAt);
      const ScratchDirectory temp;
      // The directory the publish opens is opened, the other is other; a
      // link names opened, or opened is at the path itself.
      fs::path opened = temp / "one";
      fs::path other = temp / "two";
      const fs::path path = how == Switch::Link ? temp / "current" : opened;
      Publish(opened, Tagged(1));
      Publish(other, Tagged(2));
      if (how == Switch::Link) PointLink(path, "one");

      const int made = PublishSwitchedAt(path, how == Switch::Link ? fs::path("two") : other, how, switchAt, 3);
      if (switchAt == 0) calls = made;
      ASSERT_FALSE(g_switchFailed) << context << ": the system cannot exchange directories here";
      if (how == Switch::Exchange && switchAt > 0) std::swap(opened, other);  // each moved to the other's name

      EXPECT_EQ(QueryTag(opened), std::optional<short>(3)) << context;
      EXPECT_EQ(QueryTag(other), std::optional<short>(2)) << context;
      for (const fs::path& dir : {opened, other}) {
        EXPECT_TRUE(Verify(dir).empty()) << context << ": " << dir;
        EXPECT_EQ(Names(dir), storeNames) << context << ": " << dir;
      }
    }
    EXPECT_GT(calls, 10);
  }
}

TEST(PublishThroughSwitchedLink, EachPublishLandsWholeInTheDirectoryItResolved) {
  const ScratchDirectory temp;
  const std::array<fs::path, 2> dirs{temp / "one", temp / "two"};
  const fs::path link = temp / "current";
  std::array<short, 2> served{1, 2};
  Publish(dirs[0], Tagged(served[0]));
  Publish(dirs[1], Tagged(served[1]));
  PointLink(link, "one");
  const KnownFiles known;
  const std::vector<std::string> names = StoreNames();

  std::atomic<bool> running{true};
  std::atomic<int> switches{0};
  std::atomic<int> queries{0};
  Sightings sightings;
  std::vector<std::thread> threads;
  threads.emplace_back([&] {
    for (int i = 1; running; ++i) {
      PointLink(link, i % 2 == 0 ? "one" : "two");
      ++switches;
    }
  });
  for (const fs::path& dir : dirs) {
    threads.emplace_back([&, dir] {  // a reader of the directory
      while (running) {
        if (!QueryTag(dir)) sightings.Add(dir.filename().string() + ": a query failed or mixed two catalogues");
        ++queries;
      }
    });
    threads.emplace_back([&, dir] {  // a monitor of its live names
      while (running) {
        for (std::size_t i = 0; i < names.size(); ++i) {
          std::ifstream in(dir / names[i], std::ios::binary);
          const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
          if (!in.is_open() || !known.IsWhole(i, bytes))
            sightings.Add(
                dir.filename().string() + "/" + names[i] + ": " +
                (in.is_open() ? std::to_string(bytes.size()) + " bytes, no whole file of a catalogue" : "missing"));
        }
      }
    });
  }

  std::array<int, 2> landed{0, 0};
  std::vector<std::string> failures;
  const auto start = std::chrono::steady_clock::now();
  for (short tag = kFirstPublished; tag <= kLastPublished && std::chrono::steady_clock::now() - start < kRunFor;
       ++tag) {
    const Status published = PublishStore(link, pevo::schema::CatalogLayout(), Tagged(tag));
    const std::array<std::optional<short>, 2> now{QueryTag(dirs[0]), QueryTag(dirs[1])};
    const std::string context = "publish of " + std::to_string(tag) + ": " + published.message();
    if (published.ok()) {
      // In one directory whole, the other untouched.
      const std::size_t in = now[0] == tag ? 0 : 1;
      EXPECT_EQ(now[in], std::optional<short>(tag)) << context;
      EXPECT_EQ(now[1 - in], std::optional<short>(served[1 - in])) << context;
      served[in] = tag;
      ++landed[in];
    } else {
      // Failed, and both directories serve what they served.
      failures.push_back(context);
      EXPECT_EQ(published.kind(), StatusKind::WriteFailed) << context;
      EXPECT_EQ(now[0], std::optional<short>(served[0])) << context;
      EXPECT_EQ(now[1], std::optional<short>(served[1])) << context;
    }
  }
  running = false;
  for (std::thread& t : threads) t.join();

  EXPECT_TRUE(failures.empty()) << failures.size() << " publishes failed, the first: " << failures.front();
  EXPECT_EQ(sightings.count(), 0) << "of " << queries.load() << " queries and the monitors:" << sightings.Listed();
  EXPECT_GT(landed[0], 0) << "no publish landed in one";
  EXPECT_GT(landed[1], 0) << "no publish landed in two";
  EXPECT_GT(switches.load(), landed[0] + landed[1]) << "the link was not switched while publishes ran";
  const std::set<std::string> storeNames(names.begin(), names.end());
  for (const fs::path& dir : dirs) {
    EXPECT_TRUE(Verify(dir).empty()) << dir;
    EXPECT_EQ(Names(dir), storeNames) << dir;
  }
}

}  // namespace
}  // namespace qbase::test
