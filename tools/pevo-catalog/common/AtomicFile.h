#pragma once
// Whole files written so that a reader finds the old file or the new one,
// never a part: the bytes go to a temporary beside the target, which is
// flushed and then renamed over the target in one step. On any failure the
// temporary is removed and the target stays as it was.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string_view>

namespace pevo::catalog {

// A name beside `target` ("TARGET.tmp-TOKEN") that no other writer picks:
// a random value drawn once per process (other processes), then a count
// (this one's threads).
std::filesystem::path UniqueNameBeside(const std::filesystem::path& target);

// A temporary file beside a target, for writers that write it through its
// stream or hand its path to a library (the workbook writer). Removed when
// destroyed unless Commit() moved it into the target's place.
class TemporaryFile {
public:
  // Creates an empty temporary "TARGET.tmp-TOKEN" beside `target` (the
  // token unique to this process and this call) and opens it for writing.
  // Throws Failure (Refused) naming the target and the system's reason
  // when it cannot be created.
  explicit TemporaryFile(std::filesystem::path target);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::filesystem::path& path() const { return m_temporary; }
  const std::filesystem::path& target() const { return m_target; }

  // The temporary, open for writing (binary) until Close() or Commit().
  std::ofstream& stream() { return m_stream; }

  // Flushes and closes the stream; a writer that hands path() to a library
  // closes it first. Throws Failure (Refused) naming the target and the
  // system's reason when what was written did not reach the file whole.
  void Close();

  // Closes the stream when open, then renames the temporary over the
  // target, replacing any file there. Throws Failure (Refused) naming the
  // target and the system's reason; the temporary is then removed on
  // destruction, as when never committed.
  void Commit();

private:
  std::filesystem::path m_target;
  std::filesystem::path m_temporary;
  std::ofstream m_stream;
  bool m_committed = false;
};

// Writes `content` as the whole file `path`, replacing it, through a
// TemporaryFile: the file holds all of `content` or is left as it was.
// The directory must exist. Throws Failure (Refused) whose message names
// `path` and the system's reason ("cannot write PATH: No space left on
// device").
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content);
void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> content);

}  // namespace pevo::catalog
