// PublishStore: checks content, writes the new files beside the old ones,
// and replaces the old ones under the store's locks, the dictionary last:
// its rename is the one step that switches readers to the new catalogue.
// The directory is opened once and every step works inside it, so that a
// path switched meanwhile (a symlink rolled to another release) cannot
// spread one publish over two directories.

#include "platform/qbase/files/PublishStore.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "platform/qbase/files/ContentChecks.h"
#include "platform/qbase/files/FileEncoder.h"
#include "platform/qbase/files/StaleTemporaries.h"
#include "platform/qbase/format/FileLayout.h"
#include "platform/qbase/os/Directory.h"
#include "platform/qbase/os/DirectoryEntries.h"
#include "platform/qbase/os/FileAccess.h"
#include "platform/qbase/os/FileLock.h"
#include "platform/qbase/os/FileReplace.h"

namespace qbase {
namespace {

namespace fs = std::filesystem;

// A value that no other publish shares, for the names of this publish's
// temporaries: two publishes of the same content (the same generation) may
// run at once.
std::uint64_t NewPublishToken() {
  static std::atomic<std::uint64_t> counter{0};
  std::random_device device;
  const std::uint64_t random = (std::uint64_t{device()} << 32) ^ device();
  const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  const auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  return random ^ (now * 0x9E3779B97F4A7C15ull) ^ (wall << 17) ^ (counter.fetch_add(1) * 0xBF58476D1CE4E5B9ull);
}

// A file image and the names it goes under in the publish's directory;
// held keeps the temporary locked while this publish runs.
struct PendingFile {
  os::NativePath target;
  os::NativePath temporary;
  std::vector<std::uint8_t> bytes;
  os::HeldFile held;
};

// Removes the temporaries that did not reach their place, on every path,
// and lets go of all of them.
class Temporaries {
public:
  Temporaries(const os::Directory& directory, std::vector<PendingFile>& files)
      : m_directory(directory), m_files(files) {}
  ~Temporaries() {
    for (PendingFile& f : m_files) {
      if (!m_placed) (void)os::RemoveFile(m_directory, f.temporary);
      f.held.Close();
    }
  }
  // Lets go of the temporaries, all in place now: the dictionary's writer
  // holds its lock, which readers of the new catalogue wait for.
  void Placed() {
    m_placed = true;
    for (PendingFile& f : m_files) f.held.Close();
  }
  Temporaries(const Temporaries&) = delete;
  Temporaries& operator=(const Temporaries&) = delete;

private:
  const os::Directory& m_directory;
  std::vector<PendingFile>& m_files;
  bool m_placed = false;
};

// Sets generation to the one in the head of an open store file of that
// kind; none when the head is not one (a file of no catalogue, or
// damaged). WriteFailed when the head cannot be read: the file may be the
// catalogue's all the same, so the publish may not take it for another's.
Status ReadGeneration(const os::ReadOnlyFile& file, format::FileKind kind, const std::string& shownAs,
                      std::optional<std::uint64_t>& generation) {
  generation.reset();
  std::array<std::uint8_t, format::kMaxHeadSize> bytes{};
  const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), bytes.size()));
  if (!file.ReadAt(0, count, bytes.data()))
    return Status::WriteFailed(shownAs + ": cannot read the head of the current file");
  format::FileHead head;
  if (format::DecodeHead(format::Bytes(bytes.data(), count), file.size(), kind, head).ok())
    generation = head.generation;
  return {};
}

// Holds the store for a publish: first the turn locks of the current data
// files, which make arriving readers wait, then the exclusive lock of the
// current DDQ, which waits for the readers already there. status() says
// whether the locks are held; a file that is there but cannot be opened
// or locked fails it, so that nothing is replaced unlocked.
class PublishLock {
public:
  PublishLock(const os::Directory& directory, const std::vector<PendingFile>& files)
      : m_directory(directory), m_turns(files.size() - 1) {
    const os::NativePath& ddq = files.back().target;
    // Another publish may replace the store between opening and locking
    // it: then lock the one that took its place.
    for (;;) {
      for (std::size_t i = 0; i + 1 < files.size(); ++i)
        if (!Take(m_turns[i], files[i].target, "turn lock")) return;
      if (!Take(m_ddq, ddq, "exclusive lock")) return;
      if (!m_ddq.isOpen()) return;  // no store yet
      os::FileIdentity now;
      if (os::IdentityOfName(directory, ddq, now) && now == m_ddq.identity()) return;
      Release();
    }
  }
  ~PublishLock() { Release(); }
  const Status& status() const { return m_status; }
  // The current data file i, open; not open when there is none.
  const os::ReadOnlyFile& current(std::size_t i) const { return m_turns[i]; }
  // The current dictionary, open; not open when there is none.
  const os::ReadOnlyFile& dictionary() const { return m_ddq; }
  PublishLock(const PublishLock&) = delete;
  PublishLock& operator=(const PublishLock&) = delete;

private:
  // Opens and locks the file of that name exclusively when there is one.
  bool Take(os::ReadOnlyFile& file, const os::NativePath& name, const char* lock) {
    const Status opened = file.OpenIn(m_directory, name);
    if (opened.kind() == StatusKind::NoSuchFile) return true;
    const std::string shownAs = os::MessagePathOf(m_directory, name);
    if (!opened.ok()) {
      m_status = Status::WriteFailed(shownAs + ": cannot open the current file to lock it: " + opened.message(),
                                     opened.systemError());
      return false;
    }
    if (os::AcquireLock(file.handle(), os::LockMode::Exclusive)) return true;
    m_status = Status::WriteFailed(shownAs + ": cannot take the catalogue's " + lock);
    return false;
  }
  static void Unlock(os::ReadOnlyFile& file) {
    if (file.isOpen()) os::ReleaseLock(file.handle());
    file.Close();
  }
  void Release() {
    Unlock(m_ddq);
    for (os::ReadOnlyFile& turn : m_turns) Unlock(turn);
  }

  const os::Directory& m_directory;
  std::vector<os::ReadOnlyFile> m_turns;
  os::ReadOnlyFile m_ddq;
  Status m_status;
};

// What became of the data file at one target, so that a failed publish can
// put it back: it was absent, kept under its generation name, or neither
// (not of the catalogue in place, which readers then reach under that
// name already).
struct PriorFile {
  bool existed = false;
  os::NativePath keptAs;
};

// The generation of the catalogue in place and which current data files
// are its own, read before anything is linked: a head that cannot be read
// stops the publish with nothing replaced, since without it the old
// catalogue could not be kept reachable.
Status ReadCurrentGenerations(const os::Directory& directory, const std::vector<PendingFile>& pending,
                              const PublishLock& lock, std::optional<std::uint64_t>& generation,
                              std::vector<bool>& own) {
  own.assign(pending.size() - 1, false);
  generation.reset();
  if (!lock.dictionary().isOpen()) return {};
  if (Status read = ReadGeneration(lock.dictionary(), format::FileKind::Dictionary,
                                   os::MessagePathOf(directory, pending.back().target), generation);
      !read.ok() || !generation)
    return read;
  for (std::size_t i = 0; i < own.size(); ++i) {
    if (!lock.current(i).isOpen()) continue;
    std::optional<std::uint64_t> data;
    if (Status read = ReadGeneration(lock.current(i), format::FileKind::Data,
                                     os::MessagePathOf(directory, pending[i].target), data);
        !read.ok())
      return read;
    own[i] = data == generation;
  }
  return {};
}

// Gives each current data file of the catalogue in place its generation
// name, flushed, so that readers of that catalogue still reach it once the
// new one has taken its place.
Status KeepCurrentDataFiles(const os::Directory& directory, const std::vector<PendingFile>& pending,
                            const PublishLock& lock, std::vector<PriorFile>& prior) {
  std::optional<std::uint64_t> generation;
  std::vector<bool> own;
  if (Status read = ReadCurrentGenerations(directory, pending, lock, generation, own); !read.ok()) return read;
  bool linked = false;
  for (std::size_t i = 0; i < prior.size(); ++i) {
    const os::ReadOnlyFile& current = lock.current(i);
    prior[i].existed = current.isOpen();
    if (!own[i]) continue;
    const os::NativePath keptAs = os::GenerationName(pending[i].target, *generation);
    prior[i].keptAs = keptAs;
    linked = true;
    // A publish that failed or died may have left the name already. On
    // Windows a name of a file that is open stays until it is closed,
    // removed or not, so a name that is this file is kept as it is.
    os::FileIdentity named;
    if (os::IdentityOfName(directory, keptAs, named) && named == current.identity()) continue;
    (void)os::RemoveFile(directory, keptAs);
    if (Status kept = os::LinkOrCopyFile(directory, pending[i].target, keptAs); !kept.ok())
      return kept.Prefixed(os::MessagePathOf(directory, keptAs) + ": ");
  }
  if (!linked) return {};
  if (Status synced = os::SyncDirectory(directory); !synced.ok())
    return synced.Prefixed(os::MessagePathOf(directory.openedAs()) + ": ");
  return {};
}

// Puts the first count data files back as they were, where that can be done.
void RollBack(const os::Directory& directory, const std::vector<PendingFile>& pending,
              const std::vector<PriorFile>& prior, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (!prior[i].keptAs.empty())
      (void)os::MoveIntoPlace(directory, prior[i].keptAs, pending[i].target);
    else if (!prior[i].existed)
      (void)os::RemoveFile(directory, pending[i].target);
  }
}

// Renames the temporaries into place, the data files first and the
// dictionary, the switch, last; on a failure puts back what it can.
Status PlaceFiles(const os::Directory& directory, const std::vector<PendingFile>& pending, const PublishLock& lock) {
  std::vector<PriorFile> prior(pending.size() - 1);
  if (Status kept = KeepCurrentDataFiles(directory, pending, lock, prior); !kept.ok()) return kept;
  for (std::size_t i = 0; i < pending.size(); ++i) {
    if (Status moved = os::MoveIntoPlace(directory, pending[i].temporary, pending[i].target); !moved.ok()) {
      RollBack(directory, pending, prior, std::min(i, prior.size()));
      return moved.Prefixed(os::MessagePathOf(directory, pending[i].target) + ": ");
    }
  }
  return {};
}

// The names of the store's files as the system takes them (plain ASCII,
// ContentChecks has made sure).
os::NativePath NameOf(const std::string& name) { return fs::path(name).native(); }

}  // namespace

Status PublishStore(const fs::path& directory, const StoreLayout& layout, const StoreContent& content) {
  if (Status refused = files::CheckLayout(layout, content.size()); !refused.ok()) return refused;
  for (std::size_t i = 0; i < content.size(); ++i)
    if (Status refused = files::CheckRecords(layout.dictionary, content[i], layout.files.data[i]); !refused.ok())
      return refused;

  files::EncodedStore encoded = files::EncodeStore(layout, content);
  const std::string suffix = files::TemporarySuffix(NewPublishToken());
  // Data files first and the dictionary last: the order of replacement.
  std::vector<PendingFile> pending;
  for (std::size_t i = 0; i < content.size(); ++i) {
    const std::string& name = layout.files.data[i];
    pending.push_back({NameOf(name), NameOf(name + suffix), std::move(encoded.data[i]), {}});
  }
  const std::string& ddqName = layout.files.dictionary;
  pending.push_back({NameOf(ddqName), NameOf(ddqName + suffix), std::move(encoded.dictionary), {}});

  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec) return Status::WriteFailed(directory.string() + ": cannot create the directory: " + ec.message(), ec.value());
  // The one resolution of the path: every step below is in this directory.
  os::Directory dir;
  if (Status opened = dir.Open(directory.native()); !opened.ok())
    return Status::WriteFailed(directory.string() + ": cannot open the directory: " + opened.message(),
                               opened.systemError());
  // What publishes that died left, before this one needs the room.
  files::RemoveDeadTemporaries(dir, layout.files);
  Temporaries temporaries(dir, pending);
  for (PendingFile& f : pending)
    if (Status written = os::WriteDurableFile(dir, f.temporary, f.bytes, f.held); !written.ok())
      return written.Prefixed(os::MessagePathOf(dir, f.temporary) + ": ");
  std::vector<Status> left;  // generation names the clean-up could not remove
  {
    const PublishLock lock(dir, pending);
    if (!lock.status().ok()) return lock.status();
    if (Status placed = PlaceFiles(dir, pending, lock); !placed.ok()) return placed;
    // The new catalogue is in place: no reader can reach the old one's
    // generation names any more.
    left = files::RemoveGenerationNames(dir, layout.files);
    temporaries.Placed();
  }
  if (Status synced = os::SyncDirectory(dir); !synced.ok())
    return Status(StatusKind::NotDurable, directory.string() + ": " + synced.message(), synced.systemError());
  if (!left.empty()) {
    std::string names;
    for (const Status& why : left) names += (names.empty() ? "" : "; ") + why.message();
    return Status(StatusKind::LeftBehind,
                  "the old catalogue's generation names could not be removed (the next publish removes them): " + names,
                  left.front().systemError());
  }
  return {};
}

}  // namespace qbase
