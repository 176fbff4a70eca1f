// PublishCatalog: checks content, writes the four new files beside the old
// ones, and replaces the old ones under the catalogue's locks.

#include <array>
#include <atomic>
#include <chrono>
#include <random>
#include <system_error>

#include "platform/qbase/os/FileAccess.h"
#include "platform/qbase/os/FileLock.h"
#include "platform/qbase/os/FileReplace.h"
#include "platform/qbase/writer/CatalogFiles.h"
#include "platform/qbase/writer/CatalogWriter.h"
#include "platform/qbase/writer/ContentChecks.h"
#include "platform/qbase/writer/FileEncoder.h"
#include "platform/qbase/writer/StaleTemporaries.h"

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

// Holds the catalogue for a publish: first the turn locks of the current
// data files, which make arriving readers wait, then the exclusive lock of
// the current DDQ, which waits for the readers already there.
class PublishLock {
public:
  explicit PublishLock(const std::vector<PendingFile>& files) {
    const fs::path& ddq = files.back().target;
    // Another publish may replace the catalogue between opening and
    // locking it: then lock the one that took its place.
    for (;;) {
      for (std::size_t i = 0; i + 1 < files.size(); ++i) {
        os::ReadOnlyFile& turn = m_turns[i];
        if (turn.Open(files[i].target.native()) && !os::AcquireLock(turn.handle(), os::LockMode::Exclusive))
          throw CatalogError(files[i].target.string() + ": cannot take the catalogue's turn lock");
      }
      if (!m_ddq.Open(ddq.native())) return;  // no catalogue yet
      if (!os::AcquireLock(m_ddq.handle(), os::LockMode::Exclusive))
        throw CatalogError(ddq.string() + ": cannot take the catalogue's exclusive lock");
      os::FileIdentity now;
      if (os::IdentityOfPath(ddq.native(), now) && now == m_ddq.identity()) return;
      Release();
    }
  }
  ~PublishLock() { Release(); }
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

  std::array<os::ReadOnlyFile, writer::kDataFiles.size()> m_turns;
  os::ReadOnlyFile m_ddq;
};

}  // namespace

void PublishCatalog(const fs::path& directory, const Dictionary& dictionary, const CatalogContent& content) {
  writer::CheckDictionary(dictionary);
  for (const writer::DataFileSlot& slot : writer::kDataFiles)
    writer::CheckRecords(dictionary, content.*slot.records, slot.name);

  const std::uint64_t generation = NewGeneration();
  const std::string suffix = writer::TemporarySuffix(generation);
  writer::EncodedDictionary ddq = writer::EncodeDictionaryFile(dictionary, generation);
  // Data files first and the dictionary last: the order of replacement.
  std::vector<PendingFile> files;
  for (const writer::DataFileSlot& slot : writer::kDataFiles)
    files.push_back({directory / slot.name, directory / (std::string(slot.name) + suffix),
                     writer::EncodeDataFile(dictionary, content.*slot.records, ddq.fingerprint, generation)});
  files.push_back({directory / writer::kDictionaryFileName,
                   directory / (std::string(writer::kDictionaryFileName) + suffix), std::move(ddq.bytes)});

  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec) throw CatalogError(directory.string() + ": cannot create the directory: " + ec.message());
  const Temporaries cleanup(files);
  std::string error;
  for (const PendingFile& f : files)
    if (!os::WriteDurableFile(f.temporary, f.bytes, error)) throw CatalogError(f.temporary.string() + ": " + error);
  {
    const PublishLock lock(files);
    for (const PendingFile& f : files)
      if (!os::MoveIntoPlace(f.temporary, f.target, error)) throw CatalogError(f.target.string() + ": " + error);
  }
  // What crashed publishes left; readers need not wait for it.
  writer::RemoveStaleTemporaries(directory);
  if (!os::SyncDirectory(directory, error)) throw CatalogError(directory.string() + ": " + error);
}

}  // namespace qbase
