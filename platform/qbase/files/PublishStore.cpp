// PublishStore: checks content, writes the new files beside the old ones,
// and replaces the old ones under the store's locks.

#include "platform/qbase/files/PublishStore.h"

#include <atomic>
#include <chrono>
#include <random>
#include <system_error>

#include "platform/qbase/files/ContentChecks.h"
#include "platform/qbase/files/FileEncoder.h"
#include "platform/qbase/files/StaleTemporaries.h"
#include "platform/qbase/os/FileAccess.h"
#include "platform/qbase/os/FileLock.h"
#include "platform/qbase/os/FileReplace.h"

namespace qbase {
namespace {

namespace fs = std::filesystem;

// A value that no other publish of this catalogue shares: it makes the
// fingerprint of each build its own.
std::uint64_t NewGeneration() {
  static std::atomic<std::uint64_t> counter{0};
  std::random_device device;
  const std::uint64_t random = (std::uint64_t{device()} << 32) ^ device();
  const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  const auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  return random ^ (now * 0x9E3779B97F4A7C15ull) ^ (wall << 17) ^ (counter.fetch_add(1) * 0xBF58476D1CE4E5B9ull);
}

// A file image and where it goes.
struct PendingFile {
  fs::path target;
  fs::path temporary;
  std::vector<std::uint8_t> bytes;
};

// Removes the temporaries that did not reach their place, on every path.
class Temporaries {
public:
  explicit Temporaries(std::vector<PendingFile>& files) : m_files(files) {}
  ~Temporaries() {
    std::error_code ignored;
    for (const PendingFile& f : m_files) fs::remove(f.temporary, ignored);
  }
  Temporaries(const Temporaries&) = delete;
  Temporaries& operator=(const Temporaries&) = delete;

private:
  std::vector<PendingFile>& m_files;
};

// Holds the store for a publish: first the turn locks of the current data
// files, which make arriving readers wait, then the exclusive lock of the
// current DDQ, which waits for the readers already there. status() says
// whether the locks are held.
class PublishLock {
public:
  explicit PublishLock(const std::vector<PendingFile>& files) : m_turns(files.size() - 1) {
    const fs::path& ddq = files.back().target;
    // Another publish may replace the store between opening and locking
    // it: then lock the one that took its place.
    for (;;) {
      for (std::size_t i = 0; i + 1 < files.size(); ++i) {
        os::ReadOnlyFile& turn = m_turns[i];
        if (turn.Open(files[i].target.native()).ok() && !os::AcquireLock(turn.handle(), os::LockMode::Exclusive)) {
          m_status = Status::WriteFailed(files[i].target.string() + ": cannot take the catalogue's turn lock");
          return;
        }
      }
      if (!m_ddq.Open(ddq.native()).ok()) return;  // no store yet
      if (!os::AcquireLock(m_ddq.handle(), os::LockMode::Exclusive)) {
        m_status = Status::WriteFailed(ddq.string() + ": cannot take the catalogue's exclusive lock");
        return;
      }
      os::FileIdentity now;
      if (os::IdentityOfPath(ddq.native(), now) && now == m_ddq.identity()) return;
      Release();
    }
  }
  ~PublishLock() { Release(); }
  const Status& status() const { return m_status; }
  PublishLock(const PublishLock&) = delete;
  PublishLock& operator=(const PublishLock&) = delete;

private:
  static void Unlock(os::ReadOnlyFile& file) {
    if (file.isOpen()) os::ReleaseLock(file.handle());
    file.Close();
  }
  void Release() {
    Unlock(m_ddq);
    for (os::ReadOnlyFile& turn : m_turns) Unlock(turn);
  }

  std::vector<os::ReadOnlyFile> m_turns;
  os::ReadOnlyFile m_ddq;
  Status m_status;
};

}  // namespace

Status PublishStore(const fs::path& directory, const StoreLayout& layout, const StoreContent& content) {
  if (Status refused = files::CheckLayout(layout, content.size()); !refused.ok()) return refused;
  for (std::size_t i = 0; i < content.size(); ++i)
    if (Status refused = files::CheckRecords(layout.dictionary, content[i], layout.files.data[i]); !refused.ok())
      return refused;

  const std::uint64_t generation = NewGeneration();
  const std::string suffix = files::TemporarySuffix(generation);
  files::EncodedDictionary ddq = files::EncodeDictionaryFile(layout.dictionary, generation);
  // Data files first and the dictionary last: the order of replacement.
  std::vector<PendingFile> pending;
  for (std::size_t i = 0; i < content.size(); ++i) {
    const std::string& name = layout.files.data[i];
    pending.push_back({directory / name, directory / (name + suffix),
                       files::EncodeDataFile(layout, name, content[i], ddq.fingerprint, generation)});
  }
  const std::string& ddqName = layout.files.dictionary;
  pending.push_back({directory / ddqName, directory / (ddqName + suffix), std::move(ddq.bytes)});

  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec) return Status::WriteFailed(directory.string() + ": cannot create the directory: " + ec.message(), ec.value());
  const Temporaries cleanup(pending);
  for (const PendingFile& f : pending)
    if (Status written = os::WriteDurableFile(f.temporary, f.bytes); !written.ok())
      return written.Prefixed(f.temporary.string() + ": ");
  {
    const PublishLock lock(pending);
    if (!lock.status().ok()) return lock.status();
    for (const PendingFile& f : pending)
      if (Status moved = os::MoveIntoPlace(f.temporary, f.target); !moved.ok())
        return moved.Prefixed(f.target.string() + ": ");
  }
  // What crashed publishes left; readers need not wait for it.
  files::RemoveStaleTemporaries(directory, layout.files);
  if (Status synced = os::SyncDirectory(directory); !synced.ok()) return synced.Prefixed(directory.string() + ": ");
  return {};
}

}  // namespace qbase
