// The search command's cost at 50,000 categories: building the index, and
// answering one query through the index's sorted word table (each query
// also reports how many times longer a plain scan over every entry of the
// same index takes: the floor without the word table); then the whole
// command in process on the built directory, without the cache, with an
// empty cache (read, build, write the cache file) and with a warm cache
// (read the cache file), the warm run with its parts and its ratio to the
// run without the cache, timed in the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "bench/tool/GeneratedCatalog.h"
#include "tools/pevo-catalog/CommandLine.h"
#include "tools/pevo-catalog/recordsource/PathText.h"
#include "tools/pevo-catalog/search/CatalogIdentity.h"
#include "tools/pevo-catalog/search/SearchCache.h"
#include "tools/pevo-catalog/search/SearchIndex.h"

namespace pevo::bench {
namespace {

namespace search = catalog::search;

constexpr std::size_t kCategories = 50000;

// Queries of each kind a person types: a rare code, one common word, a
// single letter (the widest prefix), two words, a discipline's code that
// every mapped name of the discipline holds, and a word that is nowhere.
const std::vector<std::string> kQueries = {"23-004711", "pump", "p", "centrifugal pump", "HVAC", "xyzzy"};

const search::SearchIndex& Index() {
  static const search::SearchIndex index = search::BuildSearchIndex(ToolCatalogOf(kCategories).model);
  return index;
}

// How many entries a scan of every entry finds holding each query word at
// the beginning of one of its words.
std::size_t ScanEntries(const search::SearchIndex& index, const std::string& query) {
  const std::string normalized = search::NormalizeForSearch(query);
  const auto queryWords = search::SearchWords(normalized);
  std::size_t matching = 0;
  for (const search::SearchEntry& entry : index.entries()) {
    const auto words = search::SearchWords(entry.normalized);
    matching += std::all_of(queryWords.begin(), queryWords.end(), [&words](std::string_view queryWord) {
      return std::any_of(words.begin(), words.end(),
                         [queryWord](std::string_view w) { return w.starts_with(queryWord); });
    });
  }
  return matching;
}

template <typename Work>
double SecondsPerRun(int runs, Work work) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
}

void BM_SearchIndexBuild(benchmark::State& state) {
  const auto& model = ToolCatalogOf(kCategories).model;
  std::size_t entries = 0;
  for (auto _ : state) {
    const search::SearchIndex index = search::BuildSearchIndex(model);
    entries = index.entries().size();
  }
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["items"] = static_cast<double>(Index().items().size());
  state.counters["words"] = static_cast<double>(Index().WordsBeginningWith("").size());
}

void BM_SearchQuery(benchmark::State& state) {
  const search::SearchIndex& index = Index();
  const std::string& query = kQueries[static_cast<std::size_t>(state.range(0))];
  state.SetLabel("\"" + query + "\"");
  search::SearchResult result;
  for (auto _ : state) {
    result = search::Search(index, query, {});
    benchmark::DoNotOptimize(result);
  }
  const double indexed = SecondsPerRun(5, [&] { benchmark::DoNotOptimize(search::Search(index, query, {})); });
  const double scanned = SecondsPerRun(3, [&] { benchmark::DoNotOptimize(ScanEntries(index, query)); });
  state.counters["hits"] = static_cast<double>(result.total);
  state.counters["scan_ms"] = scanned * 1e3;
  state.counters["scan/index"] = scanned / indexed;
}

// The cache directory of this run's command benchmarks, emptied first.
const std::filesystem::path& BenchCacheDirectory() {
  static const std::filesystem::path directory = [] {
    const auto made = std::filesystem::path(PEVO_BENCH_CATALOG_ROOT) / "search-cache";
    std::filesystem::remove_all(made);
#if defined(_WIN32)
    _putenv_s("PEVO_CACHE_DIR", catalog::PathText(made).c_str());
#else
    setenv("PEVO_CACHE_DIR", catalog::PathText(made).c_str(), 1);
#endif
    return made;
  }();
  return directory;
}

// `pevo-catalog search centrifugal pump --in DIR [extra]` in process, as
// main() runs it; its exit status.
int RunSearchCommand(const std::string& extra) {
  BenchCacheDirectory();
  std::vector<std::string> arguments = {
      "pevo-catalog", "search", "centrifugal", "pump", "--in", catalog::PathText(ToolCatalogOf(kCategories).directory)};
  if (!extra.empty()) arguments.push_back(extra);
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  const auto parsed = catalog::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  const auto& invocation = std::get<catalog::Invocation>(parsed);
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  return catalog::RunInvocation(invocation, in, out, err);
}

double g_uncachedSeconds = 0;  // the command without the cache, timed by BM_SearchCommandUncached

void BM_SearchCommandUncached(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(RunSearchCommand("--no-cache"));
    g_uncachedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
}

void BM_SearchCommandColdCache(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(BenchCacheDirectory());
    state.ResumeTiming();
    benchmark::DoNotOptimize(RunSearchCommand(""));
  }
}

void BM_SearchCommandWarmCache(benchmark::State& state) {
  RunSearchCommand("");  // makes sure the cache holds the catalogue's index
  const std::filesystem::path directory = ToolCatalogOf(kCategories).directory;
  for (auto _ : state) benchmark::DoNotOptimize(RunSearchCommand(""));
  const auto identity = search::ReadCatalogIdentity(directory);
  const double identitySeconds =
      SecondsPerRun(20, [&] { benchmark::DoNotOptimize(search::ReadCatalogIdentity(directory)); });
  const double readSeconds =
      SecondsPerRun(20, [&] { benchmark::DoNotOptimize(search::ReadCachedIndex(BenchCacheDirectory(), *identity)); });
  const double commandSeconds = SecondsPerRun(20, [] { benchmark::DoNotOptimize(RunSearchCommand("")); });
  state.counters["identity_ms"] = identitySeconds * 1e3;
  state.counters["read_check_ms"] = readSeconds * 1e3;
  state.counters["file_MB"] =
      static_cast<double>(std::filesystem::file_size(BenchCacheDirectory() / search::SearchIndexFileName(*identity))) /
      1e6;
  if (g_uncachedSeconds > 0) state.counters["uncached/warm"] = g_uncachedSeconds / commandSeconds;
}

BENCHMARK(BM_SearchIndexBuild)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SearchQuery)->DenseRange(0, static_cast<int>(kQueries.size()) - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchCommandUncached)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SearchCommandColdCache)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SearchCommandWarmCache)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pevo::bench
