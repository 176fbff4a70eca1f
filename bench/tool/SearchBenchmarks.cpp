// The search command's cost at 50,000 categories, apart from reading the
// catalogue (LoadBenchmarks.cpp): building the index, and answering one
// query through the index's sorted word table. Each query also reports
// how many times longer a plain scan over every entry of the same index
// takes (the floor without the word table), timed in the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/tool/GeneratedCatalog.h"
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

BENCHMARK(BM_SearchIndexBuild)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SearchQuery)->DenseRange(0, static_cast<int>(kQueries.size()) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pevo::bench
