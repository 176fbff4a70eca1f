#pragma once
// A benchmark timed beside its baseline in the same run, so that the ratio
// between the two is read from one machine state: the counter
// "vs_authoring" is ours divided by the baseline (the same catalogue
// written or compiled in its own authoring form).

#include <benchmark/benchmark.h>

#include <chrono>

namespace pevo::bench {

// Runs `ours` and `baseline` once per iteration, reports the time of ours
// and the ratio of the two totals.
template <typename Ours, typename Baseline>
void TimeBesideBaseline(benchmark::State& state, Ours ours, Baseline baseline) {
  using Clock = std::chrono::steady_clock;
  double oursTotal = 0;
  double baselineTotal = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    ours();
    const auto middle = Clock::now();
    baseline();
    const auto end = Clock::now();
    const double seconds = std::chrono::duration<double>(middle - start).count();
    oursTotal += seconds;
    baselineTotal += std::chrono::duration<double>(end - middle).count();
    state.SetIterationTime(seconds);
  }
  state.counters["vs_authoring"] = baselineTotal > 0 ? oursTotal / baselineTotal : -1.0;
}

}  // namespace pevo::bench
