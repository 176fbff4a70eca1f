// Import and export of bSDD dictionaries of 10,000 classes. Each figure is
// the command's work without the file itself (export: the model written as
// dictionary text; import: the dictionary text read into a checked
// authoring document), timed beside a baseline from the same run: the
// same catalogue written, or compiled, in the catalogue's own authoring
// form. The counter "vs_authoring" is ours divided by that baseline.

#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "bench/tool/BaselineTiming.h"
#include "bench/tool/GeneratedCatalog.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/authoring/AuthoringWriter.h"
#include "tools/pevo-catalog/interchange/bsdd/BsddExport.h"
#include "tools/pevo-catalog/interchange/bsdd/BsddImport.h"

namespace pevo::bench {
namespace {

namespace interchange = catalog::interchange;

const interchange::DictionaryIdentity kIdentity{"example", "mep", "1.0"};

std::string DictionaryText(const catalog::authoring::CatalogDef& model) {
  return interchange::ExportBsdd(model, kIdentity, true).dictionary.dump();
}

void BM_ExportBsdd(benchmark::State& state) {
  const auto& model = ToolCatalogOf(static_cast<std::size_t>(state.range(0))).model;
  TimeBesideBaseline(
      state, [&] { benchmark::DoNotOptimize(DictionaryText(model)); },
      [&] { benchmark::DoNotOptimize(catalog::authoring::WriteAuthoring(model).dump()); });
}

void BM_ImportBsdd(benchmark::State& state) {
  const auto& model = ToolCatalogOf(static_cast<std::size_t>(state.range(0))).model;
  const std::string dictionary = DictionaryText(model);
  const std::string authoring = catalog::authoring::WriteAuthoring(model).dump();
  TimeBesideBaseline(
      state, [&] { benchmark::DoNotOptimize(interchange::ImportBsdd(nlohmann::json::parse(dictionary))); },
      [&] { benchmark::DoNotOptimize(catalog::CompileAuthoringSource(nlohmann::json::parse(authoring))); });
}

BENCHMARK(BM_ExportBsdd)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportBsdd)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pevo::bench
