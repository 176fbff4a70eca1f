// The site command's writing of a whole site from a catalogue in the model
// (the command first reads it, as LoadBenchmarks measures), with the size
// of its largest file, which must stay under 1 MB, and the baseline of
// writing the same bytes as one file.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "bench/tool/GeneratedCatalog.h"
#include "tools/pevo-catalog/diff/CatalogDiff.h"
#include "tools/pevo-catalog/site/SiteWriter.h"

namespace pevo::bench {
namespace {

namespace fs = std::filesystem;

// A directory for the sites written, removed when the benchmark ends.
class SiteOutput {
public:
  SiteOutput()
      : m_path(fs::temp_directory_path() /
               ("pevo-site-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {}
  ~SiteOutput() {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
  }
  SiteOutput(const SiteOutput&) = delete;
  SiteOutput& operator=(const SiteOutput&) = delete;
  const fs::path& path() const { return m_path; }

private:
  fs::path m_path;
};

void BM_WriteSite(benchmark::State& state) {
  const ToolCatalog& generated = ToolCatalogOf(static_cast<std::size_t>(state.range(0)));
  const SiteOutput output;
  catalog::site::SiteReport report;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    report = catalog::site::WriteSite(generated.model, "bench", output.path() / "site", nullptr);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // The floor: the same number of bytes written as one file.
  const std::string bytes(report.bytes, 'x');
  const auto start = std::chrono::steady_clock::now();
  std::ofstream(output.path() / "floor", std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const double floor = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["files"] = static_cast<double>(report.files);
  state.counters["MB"] = static_cast<double>(report.bytes) / 1e6;
  state.counters["largest_KB"] = static_cast<double>(report.largestBytes) / 1e3;
  state.counters["x_floor"] = seconds / static_cast<double>(state.iterations()) / floor;
  state.SetLabel("largest: " + report.largestFile);
}

// The older catalogue of a comparison: `now` with every `stride`-th
// category named otherwise, so that a twentieth of the pages carry a mark.
catalog::authoring::CatalogDef OlderThan(const catalog::authoring::CatalogDef& now, std::size_t stride) {
  catalog::authoring::CatalogDef older = now;
  std::vector<catalog::authoring::CategoryDef*> pending;
  for (auto& discipline : older.disciplines)
    for (auto& top : discipline.categories) pending.push_back(&top);
  for (std::size_t seen = 0; !pending.empty(); ++seen) {
    catalog::authoring::CategoryDef* next = pending.back();
    pending.pop_back();
    if (seen % stride == 0) next->name = next->name.value_or("") + " (older)";
    for (auto& child : next->categories) pending.push_back(&child);
  }
  return older;
}

// The site with --compare: the comparison, the marks and the pages.
void BM_WriteSiteComparing(benchmark::State& state) {
  const ToolCatalog& generated = ToolCatalogOf(static_cast<std::size_t>(state.range(0)));
  const catalog::authoring::CatalogDef older = OlderThan(generated.model, 20);
  const SiteOutput output;
  catalog::site::SiteReport report;
  std::size_t marked = 0;
  for (auto _ : state) {
    const catalog::site::SiteChanges changes =
        catalog::site::MarksOf(catalog::CompareCatalogs(older, generated.model), "older");
    marked = changes.categories.size();
    report = catalog::site::WriteSite(generated.model, "bench", output.path() / "site", &changes);
  }
  state.counters["marked"] = static_cast<double>(marked);
  state.counters["largest_KB"] = static_cast<double>(report.largestBytes) / 1e3;
  state.SetLabel("largest: " + report.largestFile);
}

BENCHMARK(BM_WriteSite)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WriteSiteComparing)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace pevo::bench
