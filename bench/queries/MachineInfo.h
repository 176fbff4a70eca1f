#pragma once
// What the figures of a run came from: processors, CPU model, date.

#include <string>

namespace pevo::bench {

// Markdown lines: processors available to the process (as nproc counts
// them), the CPU model of /proc/cpuinfo, the date and time (UTC).
std::string MachineDescription();

// The process's peak resident set (getrusage ru_maxrss), in MB.
double ProcessPeakMB();

// Memory that can still be had without swapping (MemAvailable of
// /proc/meminfo), in MB; 0 when unknown.
double AvailableMemoryMB();

}  // namespace pevo::bench
