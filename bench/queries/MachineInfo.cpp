/*
 * Reads facts about the machine and the process from Linux system calls and the /proc files, each
 * afresh on every call.
 */
#include "bench/queries/MachineInfo.h"

#include <sched.h>
#include <sys/resource.h>

#include <ctime>
#include <fstream>

namespace pevo::bench {

namespace {

std::string CpuModel() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);) {
    // Takes the first such line, so one processor stands for the machine.
    if (line.rfind("model name", 0) != 0) continue;
    const auto colon = line.find(':');
    if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
  }
  return "unknown";
}

int Processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // Counts the processors in the affinity mask, which can be fewer than the machine has; 0 means
  // the call failed.
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
  return CPU_COUNT(&set);
}

std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
  return text;
}

}  // namespace

std::string MachineDescription() {
  return "- processors (nproc): " + std::to_string(Processors()) + "\n- CPU: " + CpuModel() + "\n- date: " + Now() +
         "\n";
}

double ProcessPeakMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux reports ru_maxrss in kilobytes.
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double AvailableMemoryMB() {
  // The number follows the 13 characters of the label, in kB: 2048000 gives 2000 MB.
  std::ifstream meminfo("/proc/meminfo");
  for (std::string line; std::getline(meminfo, line);)
    if (line.rfind("MemAvailable:", 0) == 0) return std::stod(line.substr(13)) / 1024.0;
  return 0;
}

}  // namespace pevo::bench
