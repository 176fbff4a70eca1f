/*
 * Replaces a file by filling a temporary beside it and renaming that over the target, so the
 * target's name does not lead to half-written content. The constructor opens the temporary, the
 * caller writes to its stream, and Commit closes and renames it. Without a successful Commit the
 * destructor deletes the temporary and the target stays as it was.
 */
#include "tools/pevo-catalog/common/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::catalog {

// The name stays in the target's directory because a rename cannot be relied on across file
// systems. The random seed separates processes and the counter separates calls within one: token 7
// for "a.json" gives "a.json.tmp-7".
std::filesystem::path UniqueNameBeside(const std::filesystem::path& target) {
  static const std::uint64_t seed = [] {
    std::random_device entropy;
    return (std::uint64_t{entropy()} << 32) ^ entropy() ^
           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }();
  static std::atomic<std::uint64_t> count{0};
  // Relaxed order is enough, since threads only need different numbers. Overflow of the unsigned
  // sum just wraps.
  const std::uint64_t token = seed + count.fetch_add(1, std::memory_order_relaxed);
  return std::filesystem::path(target).concat(".tmp-" + std::to_string(token));
}

namespace {

// The streams keep no reason of their own; errno holds the system's where
// the failed call set one.
[[noreturn]] void FailWriting(const std::filesystem::path& target, int reason) {
  const std::string why = reason != 0 ? std::generic_category().message(reason) : "the write failed";
  throw Failure(FailureKind::Refused, "cannot write " + PathText(target) + ": " + why);
}

void RemoveQuietly(const std::filesystem::path& path) {
  // The overload with an error code does not throw for file system errors, which matters because
  // the destructor calls this.
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

// Writes `size` bytes into a new temporary, then puts it in the target's place.
void WriteWhole(const std::filesystem::path& path, const char* bytes, std::size_t size) {
  TemporaryFile file(path);
  // Cleared so that a reason left by an earlier call is not reported for this write.
  errno = 0;
  file.stream().write(bytes, static_cast<std::streamsize>(size));
  file.Commit();
}

}  // namespace

TemporaryFile::TemporaryFile(std::filesystem::path target)
    : m_target(std::move(target)), m_temporary(UniqueNameBeside(m_target)) {
  errno = 0;
  m_stream.open(m_temporary, std::ios::binary | std::ios::trunc);
  if (!m_stream) {
    // Saved first, because removing the temporary may change errno.
    const int reason = errno;
    RemoveQuietly(m_temporary);
    FailWriting(m_target, reason);
  }
}

TemporaryFile::~TemporaryFile() {
  if (m_committed) return;
  // Closed before removal, since Windows does not normally delete a file that is still open.
  m_stream.close();
  RemoveQuietly(m_temporary);
}

void TemporaryFile::Close() {
  // Makes a second call harmless, so Commit can follow an explicit Close.
  if (!m_stream.is_open()) return;
  m_stream.flush();
  m_stream.close();
  // Stream errors stick, so this also catches a write that failed before the flush.
  if (!m_stream) FailWriting(m_target, errno);
}

void TemporaryFile::Commit() {
  // Throws when the content is not fully written, so the rename is not reached and the old target
  // survives.
  Close();
  std::error_code error;
  std::filesystem::rename(m_temporary, m_target, error);
  // On failure the destructor removes the temporary.
  if (error) throw Failure(FailureKind::Refused, "cannot write " + PathText(m_target) + ": " + error.message());
  m_committed = true;
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view content) {
  WriteWhole(path, content.data(), content.size());
}

void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> content) {
  WriteWhole(path, reinterpret_cast<const char*>(content.data()), content.size());
}

}  // namespace pevo::catalog
