/*
 * Prints results as usual and records their times in nanoseconds for later lookup.
 */
#include "bench/store/RatioSummary.h"

namespace qbase::bench {

void RatioSummary::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs)
    if (run.run_type == Run::RT_Iteration && !run.error_occurred)
      m_nanoseconds[run.benchmark_name()] =
          run.GetAdjustedRealTime() * (run.time_unit == ::benchmark::kNanosecond    ? 1.0
                                       : run.time_unit == ::benchmark::kMicrosecond ? 1e3
                                       : run.time_unit == ::benchmark::kMillisecond ? 1e6
                                                                                    : 1e9);
}

double RatioSummary::Nanoseconds(const std::string& name) const {
  const auto it = m_nanoseconds.find(name);
  return it == m_nanoseconds.end() ? -1.0 : it->second;
}

}  // namespace qbase::bench
