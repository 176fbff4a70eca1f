// The cost every tool command that reads a catalogue whole pays first:
// reading it into the model, from its built directory and from its source;
// beside them, the store's own read of the directory's records (the floor
// of reading the directory) and the reading of those records into the
// model alone.

#include <benchmark/benchmark.h>

#include <sstream>

#include "bench/tool/GeneratedCatalog.h"
#include "platform/qbase/files/ReadStore.h"
#include "schema/StoreLayout.h"
#include "tools/pevo-catalog/authoring/RecordParser.h"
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

qbase::ReadBack ReadRecords(const ToolCatalog& generated) {
  qbase::ReadBack back;
  if (!qbase::ReadStore(generated.directory, schema::CatalogFiles(), back).ok()) std::abort();
  return back;
}

void BM_LoadCatalogDirectory(benchmark::State& state) { LoadFrom(state, true); }
void BM_LoadCatalogSource(benchmark::State& state) { LoadFrom(state, false); }

void BM_ReadStoreRecords(benchmark::State& state) {
  const ToolCatalog& generated = ToolCatalogOf(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ReadRecords(generated));
}

void BM_RecordsIntoModel(benchmark::State& state) {
  const qbase::ReadBack back = ReadRecords(ToolCatalogOf(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(catalog::authoring::ReadCatalogRecords(back.content));
}

BENCHMARK(BM_LoadCatalogDirectory)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCatalogSource)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStoreRecords)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsIntoModel)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pevo::bench
