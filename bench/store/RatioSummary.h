#pragma once
// A console reporter that also keeps every result, so that the run can end
// with ratios of benchmarks measured in that same run.

#include <map>
#include <string>

#include <benchmark/benchmark.h>

namespace qbase::bench {

class RatioSummary : public ::benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override;

  // Nanoseconds per iteration of a benchmark by its full name (as printed);
  // negative when it did not run.
  double Nanoseconds(const std::string& name) const;

private:
  std::map<std::string, double> m_nanoseconds;
};

}  // namespace qbase::bench
