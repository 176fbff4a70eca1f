// The spreadsheet tables of the generated catalogue: the CSV export beside
// writing the same catalogue as its authoring document, the CSV import
// beside reading that document into the model (both checked as a build
// checks them), and the XLSX export beside the CSV export.

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "bench/tool/GeneratedCatalog.h"
#include "tools/pevo-catalog/authoring/AuthoringWriter.h"
#include "tools/pevo-catalog/interchange/sheets/CatalogTables.h"
#include "tools/pevo-catalog/model/CatalogInput.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::bench {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The seconds one call of `run` takes, the best of three.
template <typename Run>
double BestOfThree(Run run) {
  double best = 0;
  for (int i = 0; i < 3; ++i) {
    const auto start = Clock::now();
    run();
    const double seconds = SecondsSince(start);
    // The first run sets the result outright, because the initial 0 would win every comparison.
    best = i == 0 ? seconds : std::min(best, seconds);
  }
  return best;
}

std::filesystem::path TablesOf(const ToolCatalog& generated) {
  // Source "1000-v2.json" gives "tables-1000-v2" beside it, so each size and generator version has
  // its own tables.
  return generated.source.parent_path() / ("tables-" + generated.source.stem().string());
}

// Writes to a file of its own, because generated.source is reused by later runs and read by other
// benchmarks. The time covers both turning the model into JSON and writing it, with the same
// indentation as the real source.
void WriteAuthoringFile(const ToolCatalog& generated) {
  std::ofstream(generated.source.parent_path() / "bench-authoring.json", std::ios::binary)
      << catalog::authoring::WriteAuthoring(generated.model).dump(1) << "\n";
}

void BM_ExportCsvTables(benchmark::State& state) {
  const ToolCatalog& generated = ToolCatalogOf(static_cast<std::size_t>(state.range(0)));
  const std::filesystem::path tables = TablesOf(generated);
  const auto start = Clock::now();
  for (auto _ : state) catalog::interchange::ExportCsvTables(generated.model, tables);
  // The mean over the iterations, set against the best of three baseline runs. The baseline runs
  // after the loop, so the benchmark's own timing leaves it out. A counter of 2 means the CSV
  // export takes twice as long.
  const double csv = SecondsSince(start) / static_cast<double>(state.iterations());
  state.counters["x_authoring_json"] = csv / BestOfThree([&generated] { WriteAuthoringFile(generated); });
}

void BM_ImportCsvTables(benchmark::State& state) {
  const ToolCatalog& generated = ToolCatalogOf(static_cast<std::size_t>(state.range(0)));
  const std::filesystem::path tables = TablesOf(generated);
  // Exported before the clock starts, so the import has tables of this model even when the export
  // benchmark is filtered out.
  catalog::interchange::ExportCsvTables(generated.model, tables);
  const auto start = Clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(catalog::interchange::ImportCsvTables(tables));
  const double csv = SecondsSince(start) / static_cast<double>(state.iterations());
  const std::string source = catalog::PathText(generated.source);
  // The baseline loads the authoring source into the model, with a fresh empty stream for each
  // run. The path text is made outside the timed call.
  state.counters["x_load_source"] = csv / BestOfThree([&source] {
                                      std::istringstream none;
                                      benchmark::DoNotOptimize(catalog::LoadCatalogModel(source, none));
                                    });
}

void BM_ExportXlsxWorkbook(benchmark::State& state) {
  // Returns before the timing loop, so a build without XLSX support reports an error instead of a
  // figure.
  if (!catalog::interchange::XlsxExportAvailable()) {
    state.SkipWithError("this build has no XLSX support");
    return;
  }
  const ToolCatalog& generated = ToolCatalogOf(static_cast<std::size_t>(state.range(0)));
  // The extension is appended to the tables' name, giving "tables-1000-v2.xlsx" next to the CSV
  // directory, so neither export overwrites the other.
  const std::filesystem::path workbook = TablesOf(generated).string() + ".xlsx";
  const auto start = Clock::now();
  for (auto _ : state) catalog::interchange::ExportXlsxWorkbook(generated.model, workbook);
  const double xlsx = SecondsSince(start) / static_cast<double>(state.iterations());
  // Exports the same model to CSV in the same run, so the ratio compares the two formats under
  // like conditions.
  state.counters["x_csv_export"] =
      xlsx / BestOfThree([&generated] { catalog::interchange::ExportCsvTables(generated.model, TablesOf(generated)); });
  // Read after the loop, when the last iteration has left the workbook on disk; a megabyte here is
  // a million bytes.
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(workbook)) / 1e6;
}

BENCHMARK(BM_ExportCsvTables)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCsvTables)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportXlsxWorkbook)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pevo::bench
