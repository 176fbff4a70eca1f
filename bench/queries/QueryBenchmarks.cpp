// The query benchmarks. Usage:
//   pevo-query-bench [--pevo_results=FILE] [--pevo_sizes=1k,10k,50k] [benchmark flags]
// Generates (or reuses) the catalogues, checks a sample of answers, runs
// every operation in its four variants on 1 and 8 threads and prints the
// result table; with --pevo_results also writes it as Markdown.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Db/PevoCategoryInfoAndPropInfo/AddinEntry.h"
#include "bench/queries/AllocationCounter.h"
#include "bench/queries/AnswerCheck.h"
#include "bench/queries/BenchCatalog.h"
#include "bench/queries/MachineInfo.h"
#include "bench/queries/OperationRunner.h"
#include "bench/queries/RatioReporter.h"
#include "bench/queries/ResultTable.h"
#include "bench/queries/ResultsDocument.h"
#include "bench/queries/SqliteHandles.h"
#include "interface/IPevoCategoryInfoFactory.h"
#include "interface/PevoCategoryInfoFilePath.h"

namespace pevo::bench {

namespace {

constexpr int kThreads[] = {1, 8};
constexpr std::size_t kMaxThreads = 8;

// Every variant of an operation but the I/O floor runs the same number of
// calls from the same place in the key list, so that all of them answer the
// same keys. Point lookups go once round all keys per repetition, category
// lookups through a quarter of them; tree reads of many categories make the
// calls that read about kCategoriesPerRepetition categories, and a call that
// reads more than kMostForThreeRepetitions on its own runs once.
struct RunPlan {
  benchmark::IterationCount calls;
  int repetitions;
};
constexpr double kCategoriesPerRepetition = 2500;
constexpr double kManyCategories = 50;
constexpr double kMostForThreeRepetitions = 20000;

RunPlan PlanFor(const OperationRunner& runner, double categoriesPerCall) {
  const auto keys = static_cast<benchmark::IterationCount>(runner.keys().size());
  if (!IsTreeRead(runner.operation())) return {keys, 5};
  if (categoriesPerCall <= kManyCategories) return {keys / 4, 3};
  const double calls = std::max(1.0, std::round(kCategoriesPerRepetition / categoriesPerCall));
  return {static_cast<benchmark::IterationCount>(calls), calls * categoriesPerCall > kMostForThreeRepetitions ? 1 : 3};
}

constexpr std::size_t kCheckedKeys = 32;

struct Options {
  std::string resultsFile;
  std::vector<std::string> sizes;
  // --pevo_codes_not_carried: catalogues whose property records carry no
  // codes, as another writer writes them, in a directory of their own.
  CodesWritten codes = CodesWritten::Carried;
};

// Takes the program's own flags out of argv, leaving Google Benchmark's.
Options TakeOptions(int& argc, char** argv) {
  Options options;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.rfind("--pevo_results=", 0) == 0) {
      options.resultsFile = argument.substr(std::strlen("--pevo_results="));
    } else if (argument == "--pevo_codes_not_carried") {
      options.codes = CodesWritten::NotCarried;
    } else if (argument.rfind("--pevo_sizes=", 0) == 0) {
      std::string list = argument.substr(std::strlen("--pevo_sizes=")) + ",";
      for (std::size_t comma; (comma = list.find(',')) != std::string::npos; list.erase(0, comma + 1))
        if (comma > 0) options.sizes.push_back(list.substr(0, comma));
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return options;
}

// Where each thread of a benchmark is in the key list, kept from one
// repetition to the next so that fixed-count runs still go round all keys.
struct alignas(64) Cursor {
  std::size_t next = 0;
  bool started = false;
};

// The most bytes that one call of any variant of an operation on a
// catalogue allocated so far, in MB: the single-threaded runs come first and
// tell what several threads need.
using CallMemory = std::atomic<double>;

struct Case {
  const OperationRunner* runner;
  Variant variant;
  CallMemory* callMB;
  std::array<Cursor, kMaxThreads> cursors{};
};

// Several threads that each build a whole large answer may need more memory
// than this shared machine can spare; such runs are skipped, for every
// variant alike, rather than risked.
bool FitsInMemory(benchmark::State& state, const Case& which) {
  const double needed = which.callMB->load() * state.threads() * 1.25;
  if (state.threads() == 1 || which.variant == Variant::IoFloor || needed < 0.5 * AvailableMemoryMB()) return true;
  state.SkipWithError(
      ("needs about " + std::to_string(static_cast<int>(needed)) + " MB, more than is available").c_str());
  return false;
}

void RunCase(benchmark::State& state, Case& which) {
  if (!FitsInMemory(state, which)) return;
  const auto& runner = *which.runner;
  PevoCategoryInfoFilePath::SetCatalogDirectory(runner.catalog().directory.wstring());
  auto service = IPevoCategoryInfoFactory::Get()->CreateCategoryInfoUtils();
  const auto& keys = runner.keys();
  const auto thread = static_cast<std::size_t>(state.thread_index());
  auto& cursor = which.cursors[thread];
  if (!cursor.started) {
    cursor.next = thread * keys.size() / static_cast<std::size_t>(state.threads());
    cursor.started = true;
  }
  AllocationTally& tally = ThreadTally();
  const AllocationTally before = tally;
  double categories = 0;
  std::int64_t peakBytes = 0;
  try {
    for (auto _ : state) {
      const auto& key = keys[cursor.next++ % keys.size()];
      const std::int64_t held = tally.live;
      tally.peak = held;
      runner.Call(which.variant, *service, key);
      peakBytes = std::max(peakBytes, tally.peak - held);
      categories += static_cast<double>(key.categories);
    }
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return;
  }
  const AllocationTally& after = tally;
  const double kilobytes = static_cast<double>(after.bytes - before.bytes) / 1024.0;
  using benchmark::Counter;
  state.counters["allocs"] =
      Counter(static_cast<double>(after.allocations - before.allocations), Counter::kAvgIterations);
  state.counters["KB"] = Counter(kilobytes, Counter::kAvgIterations);
  state.counters["peakKB"] = Counter(static_cast<double>(peakBytes) / 1024.0, Counter::kAvgThreads);
  state.counters["categories"] = Counter(categories, Counter::kAvgIterations);
  const double callMB = kilobytes / 1024.0 / static_cast<double>(state.iterations());
  for (double seen = which.callMB->load(); callMB > seen && !which.callMB->compare_exchange_weak(seen, callMB);) {
  }
  if (thread == 0) state.counters["rssMB"] = ProcessPeakMB();
}

double CategoriesPerCall(const OperationRunner& runner) {
  double total = 0;
  for (const auto& key : runner.keys()) total += static_cast<double>(key.categories);
  return total / static_cast<double>(runner.keys().size());
}

void Register(std::deque<Case>& cases, std::deque<CallMemory>& memory, const OperationRunner& runner,
              RatioReporter& reporter) {
  const RunPlan plan = PlanFor(runner, CategoriesPerCall(runner));
  auto& callMB = memory.emplace_back(0.0);
  for (const auto variant : kVariants) {
    auto& which = cases.emplace_back();
    which.runner = &runner;
    which.variant = variant;
    which.callMB = &callMB;
    const std::string name =
        std::string(NameOf(runner.operation())) + "/" + runner.catalog().label + "/" + std::string(NameOf(variant));
    reporter.Register(name, {runner.catalog().label, runner.operation(), variant, 1});
    for (const int threads : kThreads) {
      auto* benchmark =
          benchmark::RegisterBenchmark(name.c_str(), [&which](benchmark::State& state) { RunCase(state, which); });
      benchmark->UseRealTime()->Unit(benchmark::kMicrosecond)->ReportAggregatesOnly(true)->Threads(threads);
      if (variant == Variant::IoFloor)
        benchmark->MinTime(0.05)->Repetitions(5);
      else
        benchmark->Iterations(plan.calls)->Repetitions(plan.repetitions);
    }
  }
}

std::vector<std::unique_ptr<BenchCatalog>> PrepareCatalogs(const Options& options) {
  std::vector<std::unique_ptr<BenchCatalog>> catalogs;
  for (const auto& size : kCatalogSizes) {
    const bool wanted = options.sizes.empty() ||
                        std::find(options.sizes.begin(), options.sizes.end(), size.label) != options.sizes.end();
    if (wanted)
      catalogs.push_back(
          PrepareCatalog(PEVO_BENCH_CATALOG_ROOT, std::string(size.label), size.categories, options.codes));
  }
  return catalogs;
}

std::vector<std::string> CheckAll(const std::vector<std::unique_ptr<OperationRunner>>& runners) {
  auto service = IPevoCategoryInfoFactory::Get()->CreateCategoryInfoUtils();
  std::vector<std::string> differences;
  for (const auto& runner : runners) {
    PevoCategoryInfoFilePath::SetCatalogDirectory(runner->catalog().directory.wstring());
    for (auto& line : CheckAnswers(*runner, *service, kCheckedKeys)) differences.push_back(std::move(line));
  }
  for (const auto& line : differences) std::fprintf(stderr, "answer differs: %s\n", line.c_str());
  return differences;
}

int Main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  // As a host does on loading the add-in; this also keeps the linker from
  // dropping the library, whose loading publishes the factory.
  InitializeAddin();
  ConfigureSqliteForThreads();
  const Options options = TakeOptions(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;

  const auto catalogs = PrepareCatalogs(options);
  std::vector<std::unique_ptr<OperationRunner>> runners;
  std::vector<const BenchCatalog*> prepared;
  std::vector<std::string> sizes;
  for (const auto& catalog : catalogs) {
    prepared.push_back(catalog.get());
    sizes.push_back(catalog->label);
    for (const auto operation : kOperations) runners.push_back(std::make_unique<OperationRunner>(*catalog, operation));
  }
  const auto differences = CheckAll(runners);
  const double startPeakMB = ProcessPeakMB();

  ResultTable table(sizes, {std::begin(kThreads), std::end(kThreads)});
  RatioReporter reporter(table);
  std::deque<Case> cases;
  std::deque<CallMemory> memory;
  for (const auto& runner : runners) Register(cases, memory, *runner, reporter);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  const auto document = ResultsDocument(prepared, differences, table, took.count() / 60.0, startPeakMB);
  std::fputs(table.Markdown().c_str(), stdout);
  if (!options.resultsFile.empty()) std::ofstream(options.resultsFile, std::ios::binary) << document;
  return 0;
}

}  // namespace

}  // namespace pevo::bench

int main(int argc, char** argv) {
  try {
    return pevo::bench::Main(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pevo-query-bench: %s\n", error.what());
    return 1;
  }
}
