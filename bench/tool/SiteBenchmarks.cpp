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

#include "bench/tool/GeneratedCatalog.h"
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

BENCHMARK(BM_WriteSite)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace pevo::bench
