#include "platform/qbase/reader/Connection.h"

#include <utility>

#include "platform/qbase/os/FileLock.h"

namespace qbase::reader {
namespace {

// Publishes that may overtake one open or lock before it gives up.
constexpr int kMaxAttempts = 16;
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

}  // namespace

Connection::Connection() : m_ddq(kDictionarySlots, 0), m_qpd(kDataSlots + kFenceSlots, kFenceSlots) {}

Connection::~Connection() { Close(); }

bool Connection::Open(const std::wstring& ddqPath, const std::wstring& qpdPath) {
  Close();
  m_ddqPath = os::NativePathOf(ddqPath);
  m_qpdPath = os::NativePathOf(qpdPath);
  if (!OpenPair()) {
    Close();
    return false;
  }
  m_open = true;
  m_reopened = false;
  return true;
}

Connection::PairStatus Connection::OpenPairOnce() {
  std::string error;
  if (!m_ddq.Open(m_ddqPath) || !format::OpenDictionaryFile(m_ddq, m_dictionaryFile, error) ||
      !m_qpd.Open(m_qpdPath))
    return PairStatus::Failed;
  switch (format::OpenDataFile(m_qpd, m_dictionaryFile, m_dataFile, error)) {
    case format::DataFileStatus::Open: return PairStatus::Open;
    case format::DataFileStatus::Damaged: return PairStatus::Failed;
    case format::DataFileStatus::OtherDictionary: break;
  }
  // The data file may be one a publish has just put in place: it holds the
  // exclusive lock of this DDQ until the DDQ too is replaced.
  if (!os::AcquireLock(m_ddq.file().handle(), os::LockMode::Shared)) return PairStatus::Failed;
  os::ReleaseLock(m_ddq.file().handle());
  os::FileIdentity now;
  return os::IdentityOfPath(m_ddqPath, now) && now != m_ddq.file().identity() ? PairStatus::Replaced
                                                                              : PairStatus::Failed;
}

bool Connection::OpenPair() {
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    switch (OpenPairOnce()) {
      case PairStatus::Open: return true;
      case PairStatus::Failed: return false;
      case PairStatus::Replaced: break;
    }
  }
  return false;
}

bool Connection::PathsUnchanged() const {
  os::FileIdentity ddq;
  os::FileIdentity qpd;
  return os::IdentityOfPath(m_ddqPath, ddq) && ddq == m_ddq.file().identity() &&
         os::IdentityOfPath(m_qpdPath, qpd) && qpd == m_qpd.file().identity();
}

bool Connection::LockForRead() {
  if (!m_open) return false;
  if (m_locked) return true;
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    if (!os::AcquireLock(m_ddq.file().handle(), os::LockMode::Shared)) break;
    if (PathsUnchanged()) return m_locked = true;
    // Replaced since opened: the new pair, which the lock is taken on next.
    os::ReleaseLock(m_ddq.file().handle());
    m_reopened = true;
    if (!OpenPair()) break;
  }
  Close();
  return false;
}

bool Connection::TakeReopened() { return std::exchange(m_reopened, false); }

void Connection::Unlock() {
  if (m_locked) os::ReleaseLock(m_ddq.file().handle());
  m_locked = false;
}

void Connection::Close() {
  Unlock();
  m_ddq.Close();
  m_qpd.Close();
  m_dataFile = {};
  m_dictionaryFile = {};
  m_open = false;
}

}  // namespace qbase::reader
