#include "platform/qbase/reader/Connection.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <thread>
#include <utility>

#include "platform/qbase/os/FileLock.h"
#include "platform/qbase/os/FileReplace.h"

namespace qbase::reader {
namespace {

// 2.2 MiB at most, allocated as used. The data pool holds the pages a
// discipline's tree touches in a catalogue of a thousand categories; the
// fence pool the upper levels of two indexes of a million records (17 pages
// each), so that they stay cached while lookups stream through leaves and
// records.
constexpr std::size_t kDataSlots = 512;
constexpr std::size_t kFenceSlots = 40;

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

Connection::Connection() : m_qpd(kDataSlots + kFenceSlots, kFenceSlots) {}

Connection::~Connection() { Close(); }

Status Connection::Open(const std::wstring& ddqPath, const std::wstring& qpdPath) {
  Close();
  m_ddqPath = os::NativePathOf(ddqPath);
  m_qpdPath = os::NativePathOf(qpdPath);
  if (Status joined = OpenCatalog::Join(m_ddqPath, m_catalog); !joined.ok()) {
    Close();
    return joined.Prefixed(os::MessagePathOf(m_ddqPath) + ": ");
  }
  if (!m_catalog->NameInDirectory(m_qpdPath, m_qpdName)) m_qpdName.clear();
  if (Status opened = OpenDataFile(); !opened.ok()) {
    Close();
    return opened;
  }
  m_open = true;
  m_reopened = false;
  return {};
}

Status Connection::OpenQpd(const os::NativePath& name) {
  if (m_qpdName.empty()) return m_qpd.Open(name);
  return m_qpd.OpenIn(m_catalog->directory(), name, m_qpdServedPath);
}

Status Connection::OpenDataFileOnce(bool& replaced) {
  replaced = false;
  m_dictionary = m_catalog->dictionary();
  m_opening = m_catalog->opening();
  const auto inDdq = [&](const Status& s) { return s.Prefixed(os::MessagePathOf(m_ddqPath) + ": "); };
  const auto inQpd = [&](const Status& s) { return s.Prefixed(os::MessagePathOf(m_qpdPath) + ": "); };
  m_qpdServedPath = m_qpdPath;
  if (Status s = OpenQpd(m_qpdName.empty() ? m_qpdPath : m_qpdName); !s.ok()) return inQpd(s);
  // A data file opens only under the file name it was written for, also
  // when it is read under its generation name.
  const std::string role =
      os::MessagePathOf(m_qpdName.empty() ? std::filesystem::path(m_qpdPath).filename().native() : m_qpdName);
  Status bound = format::OpenDataFile(m_qpd, *m_dictionary, role, m_dataFile);
  if (bound.kind() != StatusKind::OtherDictionary) return bound.ok() ? bound : inQpd(bound);
  // The data file may be one a publish has just put in place: it holds the
  // exclusive lock of this DDQ until the DDQ too is replaced.
  if (!m_catalog->WaitOutPublish()) return inDdq(Status::Unreadable("cannot take the shared lock"));
  if (m_catalog->DictionaryReplaced()) {
    replaced = true;
    return inQpd(bound);
  }
  // This DDQ is still the catalogue in place, so a publish that did not
  // finish put a new data file under the name: this DDQ's own is under its
  // generation name until the next publish completes.
  const os::FileIdentity unbound = m_qpd.file().identity();
  const std::uint64_t generation = m_dictionary->head.generation;
  m_qpdServedPath = os::GenerationName(m_qpdPath, generation);
  Status kept = OpenQpd(m_qpdName.empty() ? m_qpdServedPath : os::GenerationName(m_qpdName, generation));
  if (kept.ok()) kept = format::OpenDataFile(m_qpd, *m_dictionary, role, m_dataFile);
  if (kept.ok()) return {};
  // A publish may have completed and removed that name meanwhile, or failed
  // and renamed it back to the data file's own name, in place of the one
  // found there.
  replaced =
      m_catalog->DictionaryReplaced() || (kept.kind() == StatusKind::NoSuchFile && QpdNameNamesAnotherFile(unbound));
  if (replaced || kept.kind() == StatusKind::NoSuchFile) return inQpd(bound);
  return kept.Prefixed(os::MessagePathOf(m_qpdServedPath) + ": ");
}

bool Connection::QpdNameNamesAnotherFile(const os::FileIdentity& file) const {
  os::FileIdentity now;
  const bool there = m_qpdName.empty() ? os::IdentityOfPath(m_qpdPath, now)
                                       : os::IdentityOfName(m_catalog->directory(), m_qpdName, now);
  return there && now != file;
}

Status Connection::OpenDataFile() {
  const auto inDdq = [&](const Status& s) { return s.Prefixed(os::MessagePathOf(m_ddqPath) + ": "); };
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    // The dictionary that a publish replaced, opened again in the same
    // directory: a connection of this catalogue found it replaced, and its
    // new opening failed.
    if (!m_catalog->dictionary()) {
      if (Status s = m_catalog->Reopen(); !s.ok()) return inDdq(s);
    }
    bool replaced = false;
    Status opened = OpenDataFileOnce(replaced);
    // Under the lock nothing is replaced: a pair that is not bound then
    // stays so.
    if (!replaced || m_catalog->locked()) return opened;
    if (Status s = m_catalog->Reopen(); !s.ok()) return inDdq(s);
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
  for (int attempt = 0; attempt < kMaxAttempts && failure.ok(); ++attempt) {
    // Another connection of this catalogue opened its dictionary again
    // since this one's data file was bound: the data file of the new one.
    if (m_opening != m_catalog->opening() || !m_catalog->dictionary()) {
      m_reopened = true;
      failure = OpenDataFile();
      if (!failure.ok()) break;
    }
    // The connections of a query already under way take their share of the
    // lock at once: a waiting publish waits for that very query, so waiting
    // for it in return would stall both.
    if (!m_catalog->LockedByThisThread()) LetAPendingPublishGoFirst(m_qpd.file());
    switch (m_catalog->Lock()) {
      case OpenCatalog::LockOutcome::Locked: m_locked = true; return {};
      case OpenCatalog::LockOutcome::Failed:
        failure = Status::Unreadable(os::MessagePathOf(m_ddqPath) + ": cannot take the shared lock");
        break;
      case OpenCatalog::LockOutcome::Replaced:
        // Replaced since opened: the new dictionary in the same directory,
        // and the data file bound to it at the top of the loop.
        if (Status s = m_catalog->Reopen(); !s.ok()) failure = s.Prefixed(os::MessagePathOf(m_ddqPath) + ": ");
        break;
    }
  }
  Close();
  return failure.ok() ? Busy() : failure;
}

bool Connection::TakeReopened() { return std::exchange(m_reopened, false); }

void Connection::Unlock() {
  if (!m_locked) return;
  m_catalog->Unlock();
  m_locked = false;
}

void Connection::Close() {
  Unlock();
  m_qpd.Close();
  m_dataFile = {};  // points into the dictionary
  m_dictionary.reset();
  m_catalog.reset();
  m_open = false;
}

}  // namespace qbase::reader
