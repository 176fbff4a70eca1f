#include "bench/queries/RatioReporter.h"

namespace pevo::bench {

namespace {

double CounterOf(const benchmark::BenchmarkReporter::Run& run, const char* name) {
  const auto found = run.counters.find(name);
  return found != run.counters.end() ? found->second.value : 0.0;
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const auto& run : runs) {
    // The median of the repetitions; a benchmark that runs once has none.
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    const bool single = run.run_type == Run::RT_Iteration && run.repetitions == 1;
    const auto found = m_cases.find(run.run_name.function_name);
    if (found == m_cases.end()) continue;
    auto which = found->second;
    which.threads = static_cast<int>(run.threads);
    if (run.error_occurred) {
      m_table.Skip(which, run.error_message);
      continue;
    }
    if (!(median || single)) continue;
    // With several threads the reported time is per call of all threads
    // together; one call on its thread took `threads` times as long.
    const double seconds =
        run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * static_cast<double>(run.threads);
    m_table.Add({which, seconds, CounterOf(run, "allocs"), CounterOf(run, "KB"), CounterOf(run, "peakKB"),
                 CounterOf(run, "rssMB"), CounterOf(run, "categories")});
  }
}

}  // namespace pevo::bench
