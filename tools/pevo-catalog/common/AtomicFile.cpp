#include "tools/pevo-catalog/common/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::catalog {
namespace {

// A name beside `target` that no other writer picks: a random value drawn
// once per process (other processes), then a count (this one's threads).
std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
  static const std::uint64_t seed = [] {
    std::random_device entropy;
    return (std::uint64_t{entropy()} << 32) ^ entropy() ^
           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }();
  static std::atomic<std::uint64_t> count{0};
  const std::uint64_t token = seed + count.fetch_add(1, std::memory_order_relaxed);
  return std::filesystem::path(target).concat(".tmp-" + std::to_string(token));
}

// The streams keep no reason of their own; errno holds the system's where
// the failed call set one.
[[noreturn]] void FailWriting(const std::filesystem::path& target, int reason) {
  const std::string why = reason != 0 ? std::generic_category().message(reason) : "the write failed";
  throw Failure(FailureKind::Refused, "cannot write " + PathText(target) + ": " + why);
}

void RemoveQuietly(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

// Writes `bytes` into the temporary and flushes it.
void WriteInto(const TemporaryFile& file, const char* bytes, std::size_t size) {
  errno = 0;
  std::ofstream out(file.path(), std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes, static_cast<std::streamsize>(size));
  if (out) out.flush();
  if (out) out.close();
  if (!out) FailWriting(file.target(), errno);
}

}  // namespace

TemporaryFile::TemporaryFile(std::filesystem::path target)
    : m_target(std::move(target)), m_temporary(TemporaryBeside(m_target)) {
  errno = 0;
  std::ofstream created(m_temporary, std::ios::binary | std::ios::trunc);
  if (!created) {
    const int reason = errno;
    RemoveQuietly(m_temporary);
    FailWriting(m_target, reason);
  }
}

TemporaryFile::~TemporaryFile() {
  if (!m_committed) RemoveQuietly(m_temporary);
}

void TemporaryFile::Commit() {
  std::error_code error;
  std::filesystem::rename(m_temporary, m_target, error);
  // On failure the destructor removes the temporary.
  if (error) throw Failure(FailureKind::Refused, "cannot write " + PathText(m_target) + ": " + error.message());
  m_committed = true;
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view content) {
  TemporaryFile file(path);
  WriteInto(file, content.data(), content.size());
  file.Commit();
}

void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> content) {
  TemporaryFile file(path);
  WriteInto(file, reinterpret_cast<const char*>(content.data()), content.size());
  file.Commit();
}

}  // namespace pevo::catalog
