// The store's costs on catalogues of a thousand and a million records: a
// connection (open, lock, close), an object-id lookup and a filtered fetch,
// beside the floor of a bare open, one 4 KiB positioned read and close of
// the same two files; and the two ways to read records (positioned reads
// into a page cache, a read-only mapping) side by side. Ends with the
// ratios, all from this run.

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/store/MappingCatalog.h"
#include "bench/store/RatioSummary.h"
#include "platform/dral/StringUtil.h"
#include "platform/qbase/CQbase.h"

namespace qbase::bench {
namespace {

constexpr std::size_t kSmall = 1000;
constexpr std::size_t kLarge = 1000000;
constexpr std::size_t kPage = 4096;
// Reads of a lookup in a data file of a million records: index levels, a
// member entry, the record.
constexpr int kReadsPerLookup = 4;

const MappingCatalog& Catalog(const ::benchmark::State& state) {
  return MappingCatalogOf(static_cast<std::size_t>(state.range(0)));
}

// Random record numbers of a catalogue, the same in every run.
std::vector<std::size_t> RandomRecords(std::size_t records) {
  std::mt19937_64 rng(42);
  std::vector<std::size_t> picks(4096);
  for (std::size_t& p : picks) p = rng() % records;
  return picks;
}

std::string Utf8(const std::wstring& path) { return dral::StringUtil::ToUtf8(path); }

int OpenOrDie(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) std::perror(path.c_str());
  return fd;
}

off_t FileSize(int fd) { return ::lseek(fd, 0, SEEK_END); }

// The floor: what any reader of two files pays at the least.
void Floor(::benchmark::State& state) {
  const MappingCatalog& c = Catalog(state);
  const std::string ddq = Utf8(c.ddq);
  const std::string qpd = Utf8(c.qpd);
  std::vector<unsigned char> page(kPage);
  for (auto _ : state) {
    const int a = OpenOrDie(ddq);
    const int b = OpenOrDie(qpd);
    ::benchmark::DoNotOptimize(::pread(b, page.data(), page.size(), 0));
    ::close(b);
    ::close(a);
  }
}

void Connection(::benchmark::State& state) {
  const MappingCatalog& c = Catalog(state);
  for (auto _ : state) {
    CQbase db;
    if (!db.openDatabase(c.ddq, c.qpd, false) || !db.lockForRead()) state.SkipWithError("cannot connect");
    db.closeDatabase();
  }
}

void FetchEqualRec(::benchmark::State& state) {
  const MappingCatalog& c = Catalog(state);
  std::vector<std::wstring> keys;
  for (std::size_t i : RandomRecords(c.records)) keys.push_back(ObjectIdOf(i));
  CQbase db;
  if (!db.openDatabase(c.ddq, c.qpd, false) || !db.lockForRead()) state.SkipWithError("cannot connect");
  std::size_t k = 0;
  for (auto _ : state) {
    if (!db.fetchEqualRec("PMD", keys[k++ % keys.size()])) state.SkipWithError("not found");
  }
}

void FilteredFetchFirstMember(::benchmark::State& state) {
  const MappingCatalog& c = Catalog(state);
  std::vector<std::wstring> codes;
  for (std::size_t i : RandomRecords(c.records)) codes.push_back(StandardCodeOf(i));
  CQbase db;
  if (!db.openDatabase(c.ddq, c.qpd, false) || !db.lockForRead()) state.SkipWithError("cannot connect");
  std::size_t k = 0;
  for (auto _ : state) {
    db.resetFilters();
    db.setFilter(1509, "=", codes[k++ % codes.size()]);
    db.setFilter(1100, "=", short{1});
    if (!db.fetchFirstMember("PMD")) state.SkipWithError("not found");
  }
}

// What one query's connection pays in all: connect, one lookup, close.
void ConnectionWithLookup(::benchmark::State& state) {
  const MappingCatalog& c = Catalog(state);
  std::vector<std::wstring> keys;
  for (std::size_t i : RandomRecords(c.records)) keys.push_back(ObjectIdOf(i));
  std::size_t k = 0;
  for (auto _ : state) {
    CQbase db;
    if (!db.openDatabase(c.ddq, c.qpd, false) || !db.lockForRead() || !db.fetchEqualRec("PMD", keys[k++ % keys.size()]))
      state.SkipWithError("not found");
    db.closeDatabase();
  }
}

// The read strategies for one connection's lookups in the large file:
// several positioned reads, or mapping the file, touching as many pages
// and unmapping it.
void AccessByPositionedReads(::benchmark::State& state) {
  const int fd = OpenOrDie(Utf8(Catalog(state).qpd));
  const auto pages = static_cast<std::size_t>(FileSize(fd)) / kPage;
  const std::vector<std::size_t> picks = RandomRecords(pages);
  std::vector<unsigned char> page(kPage);
  std::size_t k = 0;
  for (auto _ : state)
    for (int r = 0; r < kReadsPerLookup; ++r)
      ::benchmark::DoNotOptimize(
          ::pread(fd, page.data(), kPage, static_cast<off_t>(picks[k++ % picks.size()] * kPage)));
  ::close(fd);
}

void AccessByMapping(::benchmark::State& state) {
  const int fd = OpenOrDie(Utf8(Catalog(state).qpd));
  const auto size = static_cast<std::size_t>(FileSize(fd));
  const std::vector<std::size_t> picks = RandomRecords(size / kPage);
  std::size_t k = 0;
  for (auto _ : state) {
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) {
      state.SkipWithError("mmap failed");
      break;
    }
    const auto* bytes = static_cast<const volatile unsigned char*>(map);
    for (int r = 0; r < kReadsPerLookup; ++r) ::benchmark::DoNotOptimize(bytes[picks[k++ % picks.size()] * kPage]);
    ::munmap(map, size);
  }
  ::close(fd);
}

#define STORE_BENCHMARK(name) BENCHMARK(name)->Arg(kSmall)->Arg(kLarge)
STORE_BENCHMARK(Floor);
STORE_BENCHMARK(Connection);
STORE_BENCHMARK(FetchEqualRec);
STORE_BENCHMARK(FilteredFetchFirstMember);
STORE_BENCHMARK(ConnectionWithLookup);
BENCHMARK(AccessByPositionedReads)->Arg(kLarge);
BENCHMARK(AccessByMapping)->Arg(kLarge);

void PrintSummary(const RatioSummary& results) {
  const auto ns = [&](const char* name, std::size_t size) {
    return results.Nanoseconds(std::string(name) + "/" + std::to_string(size));
  };
  const auto ratio = [](double a, double b) { return a > 0 && b > 0 ? a / b : -1.0; };
  std::printf("\nSummary (ratios from this run; goals in brackets)\n");
  for (std::size_t size : {kSmall, kLarge}) {
    const double floor = ns("Floor", size);
    std::printf("  %7zu records: floor %.0f ns\n", size, floor);
    std::printf("    connection            %8.0f ns  %5.2f x floor [<= 3]\n", ns("Connection", size),
                ratio(ns("Connection", size), floor));
    std::printf("    fetchEqualRec         %8.0f ns  [<= 2000 ns]\n", ns("FetchEqualRec", size));
    std::printf("    filtered fetchFirst   %8.0f ns  [<= 2000 ns]\n", ns("FilteredFetchFirstMember", size));
    std::printf("    connection + lookup   %8.0f ns  %5.2f x floor\n", ns("ConnectionWithLookup", size),
                ratio(ns("ConnectionWithLookup", size), floor));
  }
  std::printf("  1M / 1k [<= 2]: connection %.2f, fetchEqualRec %.2f, filtered fetchFirst %.2f, floor %.2f\n",
              ratio(ns("Connection", kLarge), ns("Connection", kSmall)),
              ratio(ns("FetchEqualRec", kLarge), ns("FetchEqualRec", kSmall)),
              ratio(ns("FilteredFetchFirstMember", kLarge), ns("FilteredFetchFirstMember", kSmall)),
              ratio(ns("Floor", kLarge), ns("Floor", kSmall)));
  const double mapped = ns("AccessByMapping", kLarge);
  const double pread = ns("AccessByPositionedReads", kLarge);
  std::printf(
      "  reading %d pages of the 1M file: mapping %.0f ns, positioned reads %.0f ns (%.2f x); the store "
      "uses positioned reads\n",
      kReadsPerLookup, mapped, pread, ratio(mapped, pread));
}

}  // namespace
}  // namespace qbase::bench

int main(int argc, char** argv) {
  ::benchmark::Initialize(&argc, argv);
  if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  qbase::bench::RatioSummary results;
  ::benchmark::RunSpecifiedBenchmarks(&results);
  qbase::bench::PrintSummary(results);
  ::benchmark::Shutdown();
  return 0;
}
