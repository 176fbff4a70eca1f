// lint on the generated catalogue: the whole command on its authoring source
// and on its built directory, beside what a build checks of the same source
// (reading it and CheckSource), which lint does too; and the reading alone,
// with and without the position of every value, which lint records.

#include <benchmark/benchmark.h>

#include <sstream>

#include "bench/tool/GeneratedCatalog.h"
#include "tools/pevo-catalog/authoring/Diagnostics.h"
#include "tools/pevo-catalog/lint/LintEngine.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"
#include "tools/pevo-catalog/recordsource/PathText.h"
#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"

namespace pevo::bench {
namespace {

const ToolCatalog& Generated(const benchmark::State& state) {
  return ToolCatalogOf(static_cast<std::size_t>(state.range(0)));
}

void LintOf(benchmark::State& state, bool directory) {
  const ToolCatalog& generated = Generated(state);
  const std::string argument = catalog::PathText(directory ? generated.directory : generated.source);
  std::istringstream none;
  std::size_t problems = 0;
  for (auto _ : state) problems = catalog::LintCatalog(argument, none).diagnostics.all().size();
  state.counters["problems"] = static_cast<double>(problems);
}

void BM_LintSource(benchmark::State& state) { LintOf(state, false); }
void BM_LintDirectory(benchmark::State& state) { LintOf(state, true); }

// The baseline: what a build of the source checks before it writes.
void BM_BuildChecksOfSource(benchmark::State& state) {
  const ToolCatalog& generated = Generated(state);
  for (auto _ : state) {
    catalog::Diagnostics found;
    benchmark::DoNotOptimize(catalog::CheckSource(catalog::ReadSourceDocument(generated.source), found));
  }
}

void ReadSource(benchmark::State& state, bool withPositions) {
  const ToolCatalog& generated = Generated(state);
  for (auto _ : state) {
    catalog::SourcePositions positions;
    benchmark::DoNotOptimize(catalog::ReadSourceDocument(generated.source, withPositions ? &positions : nullptr));
  }
}

void BM_ReadSource(benchmark::State& state) { ReadSource(state, false); }
void BM_ReadSourceWithPositions(benchmark::State& state) { ReadSource(state, true); }

BENCHMARK(BM_LintSource)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LintDirectory)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildChecksOfSource)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSource)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSourceWithPositions)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pevo::bench
