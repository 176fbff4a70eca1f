// The IDS export of the generated catalogue, written to a file, beside
// writing the same catalogue to a file as its authoring document (the
// catalogue's own form, through nlohmann-json) in the same run. The counter
// "vs_authoring" is ours divided by that baseline; "MB" is the IDS file's
// size. The whole command's time and peak memory are measured by
// bench/tool/ids-export.sh.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/tool/BaselineTiming.h"
#include "bench/tool/GeneratedCatalog.h"
#include "tools/pevo-catalog/authoring/AuthoringWriter.h"
#include "tools/pevo-catalog/interchange/ids/IdsExport.h"

namespace pevo::bench {
namespace {

namespace interchange = catalog::interchange;

void BM_ExportIds(benchmark::State& state) {
  const ToolCatalog& generated = ToolCatalogOf(static_cast<std::size_t>(state.range(0)));
  const std::filesystem::path ids = generated.source.parent_path() / (generated.source.stem().string() + ".ids");
  const std::filesystem::path authoring = generated.source.parent_path() / "authoring-baseline.json";
  const interchange::IdsSettings settings{"Generated", "PevoCatalog", "IFC4", {}, std::nullopt};
  TimeBesideBaseline(
      state,
      [&] {
        std::ofstream out(ids, std::ios::binary);
        benchmark::DoNotOptimize(interchange::ExportIds(generated.model, settings, out));
      },
      [&] {
        std::ofstream out(authoring, std::ios::binary);
        out << catalog::authoring::WriteAuthoring(generated.model).dump();
      });
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(ids)) / 1e6;
}

BENCHMARK(BM_ExportIds)->Arg(1000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace pevo::bench
