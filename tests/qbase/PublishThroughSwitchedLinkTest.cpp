// Publishes through a symlink that another thread keeps switching between
// two catalogue directories, as a release is rolled out: each publish lands
// whole in the one directory that the link named when it began, and the
// other directory keeps what it served. Readers of each directory and a
// monitor of its file names never meet anything but whole files of a
// catalogue, and both directories verify clean afterwards, with nothing
// left beside their four files. POSIX: the test switches a symlink.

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

#include "platform/qbase/files/FileEncoder.h"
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
            sightings.Add(dir.filename().string() + "/" + names[i] + ": " +
                          (in.is_open() ? std::to_string(bytes.size()) + " bytes, no whole file of a catalogue"
                                        : "missing"));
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
