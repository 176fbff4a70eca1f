#pragma once
// The median figures of one benchmark: one variant of one operation on one
// catalogue, on one or more threads.

#include <cstddef>
#include <string>

#include "bench/queries/Operation.h"
#include "bench/queries/OperationRunner.h"

namespace pevo::bench {

struct MeasuredCase {
  std::string size;  // catalogue label, "1k"
  Operation operation;
  Variant variant;
  int threads;

  bool operator==(const MeasuredCase&) const = default;
};

struct Measurement {
  MeasuredCase which;
  double secondsPerCall;  // wall time of one call on its thread
  double allocations;     // per call
  double kilobytes;       // allocated per call
  double peakKilobytes;   // the most that one call held at once, over its calls
  double processPeakMB;   // ru_maxrss after the run
  double categories;      // categories in the answer, per call
};

}  // namespace pevo::bench
