/*
 * Chooses a root, gives each directory a name from a random number per process and a running
 * counter, and clears and creates it before use.
 */
#include "tests/support/ScratchDirectory.h"

#include <atomic>
#include <random>
#include <system_error>

namespace pevo::test {
namespace {

std::filesystem::path ScratchRoot() {
  // With an error code, a failed check counts as no directory and does not throw.
  std::error_code error;
  if (std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

}  // namespace

ScratchDirectory::ScratchDirectory() {
  static std::atomic<int> counter{0};
  static const unsigned int processPart = std::random_device()();
  m_path = ScratchRoot() / ("pevo-test-" + std::to_string(processPart) + "-" + std::to_string(counter.fetch_add(1)));
  std::filesystem::remove_all(m_path);
  std::filesystem::create_directories(m_path);
}

ScratchDirectory::~ScratchDirectory() {
  // Takes the error of a failed removal, which thrown from a destructor would end the test
  // process.
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

}  // namespace pevo::test
