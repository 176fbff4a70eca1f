#pragma once
// Positioned reads of one file's bytes, whether the file sits in memory
// (the verifier) or is read through a page cache (a connection).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/qbase/Status.h"
#include "platform/qbase/format/Bytes.h"
#include "platform/qbase/format/PageChecks.h"

namespace qbase::format {

class ByteSource {
public:
  virtual ~ByteSource() = default;
  // Copies count bytes from offset into out. False when the range does not
  // lie inside the file or the read fails; out is then unspecified.
  virtual bool Read(std::uint64_t offset, std::size_t count, std::uint8_t* out) = 0;
  // The same for the upper levels of an index, which every lookup reads: a
  // cache may keep them apart from the pages that lookups stream through.
  virtual bool ReadFence(std::uint64_t offset, std::size_t count, std::uint8_t* out) {
    return Read(offset, count, out);
  }
  // The file's size in bytes.
  virtual std::uint64_t size() const = 0;
  // From now on every read must lie inside the region, and each page of it
  // is checked against its checksum before any of its bytes is used, where
  // the source checks pages (a file image in memory does not: the verifier
  // checks it whole).
  virtual void CheckPages(const PageRegion& region) { (void)region; }

  // Why the last read that failed failed (Damaged or Unreadable, naming the
  // file and the page), and forgets it; ok when the source gave no reason.
  Status TakeReadFailure() { return std::exchange(m_readFailure, Status()); }

protected:
  bool InFile(std::uint64_t offset, std::size_t count) const { return offset <= size() && count <= size() - offset; }
  // Keeps the reason of a failed read; returns false.
  bool ReadFailed(Status why) {
    m_readFailure = std::move(why);
    return false;
  }
  void ForgetReadFailure() { m_readFailure = Status(); }

private:
  Status m_readFailure;
};

// A file image in memory.
class MemorySource final : public ByteSource {
public:
  explicit MemorySource(Bytes bytes) : m_bytes(bytes) {}
  bool Read(std::uint64_t offset, std::size_t count, std::uint8_t* out) override {
    if (!InFile(offset, count)) return false;
    if (count > 0) std::memcpy(out, m_bytes.data() + offset, count);
    return true;
  }
  std::uint64_t size() const override { return m_bytes.size(); }

private:
  Bytes m_bytes;
};

}  // namespace qbase::format
