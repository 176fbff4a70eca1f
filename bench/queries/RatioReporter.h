#pragma once
// The console reporter of the run that also keeps the median of every
// benchmark for the result table.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench/queries/Measurement.h"
#include "bench/queries/ResultTable.h"

namespace pevo::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
  explicit RatioReporter(ResultTable& table) : m_table(table) {}

  // What the benchmark registered under this name measures.
  void Register(const std::string& name, const MeasuredCase& which) { m_cases.emplace(name, which); }

  void ReportRuns(const std::vector<Run>& runs) override;

private:
  ResultTable& m_table;
  std::map<std::string, MeasuredCase> m_cases;
};

}  // namespace pevo::bench
