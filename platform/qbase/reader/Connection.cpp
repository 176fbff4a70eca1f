#include "platform/qbase/reader/Connection.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <span>
#include <thread>
#include <utility>

#include "platform/qbase/os/FileLock.h"
#include "platform/qbase/os/FileReplace.h"
#include "platform/qbase/reader/OpenDictionaries.h"

namespace qbase::reader {
namespace {

// A DDQ is read at open only: one page holds a catalogue's head and
// dictionary.
constexpr std::size_t kDictionarySlots = 1;
// 2.2 MiB at most, allocated as used. The data pool holds the pages a
// discipline's tree touches in a catalogue of a thousand categories; the
// fence pool the upper levels of two indexes of a million records (17 pages
// each), so that they stay cached while lookups stream through leaves and
// records.
constexpr std::size_t kDataSlots = 512;
constexpr std::size_t kFenceSlots = 40;

// The DDQs whose shared lock this thread's connections hold, one entry per
// connection. The connections of a query already under way take the lock
// at once: the publish waits for that query, so they must not wait for it.
// Trivially destructible, so that no thread-exit code of this library can
// outlive its unloading; a connection beyond its capacity goes unlisted and
// at worst waits the bounded while.
struct LockedCatalogs {
  std::array<os::FileIdentity, 32> held;
  std::size_t count = 0;
  std::span<os::FileIdentity> listed() { return {held.data(), count}; }
};
thread_local LockedCatalogs t_locked;

bool LockedByThisThread(const os::FileIdentity& ddq) {
  return std::ranges::find(t_locked.listed(), ddq) != t_locked.listed().end();
}

// Lists the lock; false when the list is full.
bool ListLock(const os::FileIdentity& ddq) {
  if (t_locked.count == t_locked.held.size()) return false;
  t_locked.held[t_locked.count++] = ddq;
  return true;
}

void UnlistLock(const os::FileIdentity& ddq) {
  const std::span<os::FileIdentity> listed = t_locked.listed();
  const auto entry = std::ranges::find(listed, ddq);
  if (entry == listed.end()) return;
  *entry = listed.back();
  --t_locked.count;
}

// A publish holds the turn lock of the data files exclusively while it
// waits for the readers of the catalogue to finish. A reader that arrives
// meanwhile waits behind it, so that a steady stream of readers whose locks
// overlap cannot keep the publish out.
void LetAPendingPublishGoFirst(const os::ReadOnlyFile& qpd) {
  const auto giveUp = std::chrono::steady_clock::now() + kPublishWait;
  while (!os::TryLock(qpd.handle(), os::LockMode::Shared)) {
    if (std::chrono::steady_clock::now() > giveUp) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  os::ReleaseLock(qpd.handle());
}

}  // namespace

Connection::Connection() : m_ddq(kDictionarySlots, 0), m_qpd(kDataSlots + kFenceSlots, kFenceSlots) {}

Connection::~Connection() { Close(); }

Status Connection::Open(const std::wstring& ddqPath, const std::wstring& qpdPath) {
  Close();
  m_ddqPath = os::NativePathOf(ddqPath);
  m_qpdPath = os::NativePathOf(qpdPath);
  if (Status opened = OpenPair(); !opened.ok()) {
    Close();
    return opened;
  }
  m_open = true;
  m_reopened = false;
  return {};
}

Status Connection::OpenPairOnce(bool& replaced) {
  replaced = false;
  const auto inDdq = [&](const Status& s) { return s.Prefixed(os::MessagePathOf(m_ddqPath) + ": "); };
  const auto inQpd = [&](const Status& s) { return s.Prefixed(os::MessagePathOf(m_qpdPath) + ": "); };
  if (Status s = m_ddq.Open(m_ddqPath); !s.ok()) return inDdq(s);
  if (Status s = AttachDictionary(); !s.ok()) return inDdq(s);
  m_qpdServedPath = m_qpdPath;
  if (Status s = m_qpd.Open(m_qpdPath); !s.ok()) return inQpd(s);
  // A data file opens only under the file name it was written for, also
  // when it is read under its generation name.
  const std::string role = os::MessagePathOf(std::filesystem::path(m_qpdPath).filename().native());
  Status bound = format::OpenDataFile(m_qpd, *m_dictionary, role, m_dataFile);
  if (bound.kind() != StatusKind::OtherDictionary) return bound.ok() ? bound : inQpd(bound);
  // The data file may be one a publish has just put in place: it holds the
  // exclusive lock of this DDQ until the DDQ too is replaced.
  if (!os::AcquireLock(m_ddq.file().handle(), os::LockMode::Shared))
    return inDdq(Status::Unreadable("cannot take the shared lock"));
  os::ReleaseLock(m_ddq.file().handle());
  if (DdqReplaced()) {
    replaced = true;
    return inQpd(bound);
  }
  // This DDQ is still the catalogue in place, so a publish that did not
  // finish put a new data file at the path: this DDQ's own is under its
  // generation name until the next publish completes.
  const os::FileIdentity unbound = m_qpd.file().identity();
  m_qpdServedPath = os::GenerationName(m_qpdPath, m_dictionary->head.generation);
  Status kept = m_qpd.Open(m_qpdServedPath);
  if (kept.ok()) kept = format::OpenDataFile(m_qpd, *m_dictionary, role, m_dataFile);
  if (kept.ok()) return {};
  // A publish may have completed and removed that name meanwhile, or failed
  // and renamed it back to the path, in place of the data file found there.
  replaced = DdqReplaced() || (kept.kind() == StatusKind::NoSuchFile && PathNamesAnotherFile(m_qpdPath, unbound));
  if (replaced || kept.kind() == StatusKind::NoSuchFile) return inQpd(bound);
  return kept.Prefixed(os::MessagePathOf(m_qpdServedPath) + ": ");
}

Status Connection::AttachDictionary() {
  UnlistOpenDictionary(m_dictionary);
  m_dictionary.reset();
  const os::FileIdentity& file = m_ddq.file().identity();
  SharedDictionary dictionary;
  // Only a file that another connection holds open needs its head read
  // first, to find its generation.
  if (HoldsOpenDictionary(file)) {
    format::FileHead head;
    if (Status s = format::ReadHead(m_ddq, format::FileKind::Dictionary, head); !s.ok()) return s;
    dictionary = FindOpenDictionary({file, head.generation});
  }
  if (!dictionary) {
    auto decoded = std::make_shared<format::DictionaryFile>();
    if (Status s = format::OpenDictionaryFile(m_ddq, *decoded); !s.ok()) return s;
    dictionary = std::move(decoded);
  }
  m_dictionary = std::move(dictionary);
  ListOpenDictionary({file, m_dictionary->head.generation}, m_dictionary);
  return {};
}

bool Connection::DdqReplaced() const { return PathNamesAnotherFile(m_ddqPath, m_ddq.file().identity()); }

bool Connection::PathNamesAnotherFile(const os::NativePath& path, const os::FileIdentity& file) {
  os::FileIdentity now;
  return os::IdentityOfPath(path, now) && now != file;
}

bool Connection::DdqInPlace() const {
  os::FileIdentity now;
  return os::IdentityOfPath(m_ddqPath, now) && now == m_ddq.file().identity();
}

Status Connection::OpenPair() {
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    bool replaced = false;
    Status opened = OpenPairOnce(replaced);
    if (!replaced) return opened;
  }
  return Busy();
}

Status Connection::Busy() const {
  return Status::Busy(os::MessagePathOf(m_ddqPath) + ": publishes kept replacing the catalogue while it was opened");
}

Status Connection::LockForRead() {
  if (!m_open) return Status::Refused("the connection is not open");
  if (m_locked) return {};
  Status failure;
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    // A dictionary that another connection of this thread holds locked is
    // the one in place for as long as that lock is held: no publish can
    // replace it meanwhile, so neither waiting nor looking at the path is
    // needed.
    const bool lockedHere = LockedByThisThread(m_ddq.file().identity());
    if (!lockedHere) LetAPendingPublishGoFirst(m_qpd.file());
    if (!os::AcquireLock(m_ddq.file().handle(), os::LockMode::Shared)) {
      failure = Status::Unreadable(os::MessagePathOf(m_ddqPath) + ": cannot take the shared lock");
      break;
    }
    // The dictionary in place is the switch of a publish: while it is the
    // one open, the data file open is its own (at the path or under its
    // generation name), so only the dictionary's path is looked at.
    if (lockedHere || DdqInPlace()) {
      m_listed = ListLock(m_ddq.file().identity());
      m_locked = true;
      return {};
    }
    // Replaced since opened: the new pair, which the lock is taken on next.
    os::ReleaseLock(m_ddq.file().handle());
    m_reopened = true;
    if (Status reopened = OpenPair(); !reopened.ok()) {
      failure = std::move(reopened);
      break;
    }
  }
  Close();
  return failure.ok() ? Busy() : failure;
}

bool Connection::TakeReopened() { return std::exchange(m_reopened, false); }

void Connection::Unlock() {
  if (!m_locked) return;
  os::ReleaseLock(m_ddq.file().handle());
  if (std::exchange(m_listed, false)) UnlistLock(m_ddq.file().identity());
  m_locked = false;
}

void Connection::Close() {
  Unlock();
  m_ddq.Close();
  m_qpd.Close();
  m_dataFile = {};  // points into the dictionary
  UnlistOpenDictionary(m_dictionary);
  m_dictionary.reset();
  m_open = false;
}

}  // namespace qbase::reader
