// The cost every tool command that reads a catalogue whole pays first:
// reading it into the model, from its built directory and from its source.

#include <benchmark/benchmark.h>

#include <sstream>

#include "bench/tool/GeneratedCatalog.h"
#include "tools/pevo-catalog/model/CatalogInput.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::bench {
namespace {

void LoadFrom(benchmark::State& state, bool fromDirectory) {
  const ToolCatalog& generated = ToolCatalogOf(static_cast<std::size_t>(state.range(0)));
  const std::string argument = catalog::PathText(fromDirectory ? generated.directory : generated.source);
  std::istringstream none;
  for (auto _ : state) benchmark::DoNotOptimize(catalog::LoadCatalogModel(argument, none));
}

void BM_LoadCatalogDirectory(benchmark::State& state) { LoadFrom(state, true); }
void BM_LoadCatalogSource(benchmark::State& state) { LoadFrom(state, false); }

BENCHMARK(BM_LoadCatalogDirectory)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCatalogSource)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pevo::bench
