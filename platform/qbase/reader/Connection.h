#pragma once
// The files of one connection: a DDQ and a QPD bound to it, opened as a
// consistent pair and kept consistent while a publish replaces them.
//
// A publish replaces the data files first and the DDQ last, all while it
// holds the exclusive lock of the DDQ being replaced, and keeps each old
// data file reachable under its generation name until the new DDQ is in
// place. So a reader that finds a QPD not bound to its DDQ waits for that
// lock (a shared one) and looks again; if its DDQ is still in place, it
// reads the QPD of its DDQ's generation. A reader that holds the shared
// lock on the DDQ at the path holds the catalogue in place until it
// closes. A publish waiting for that lock holds the turn lock of the QPDs,
// and readers arriving then let it go first.

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/qbase/Status.h"
#include "platform/qbase/format/FileHeads.h"
#include "platform/qbase/reader/OpenDictionaries.h"
#include "platform/qbase/reader/PagedFile.h"

namespace qbase::reader {

// Publishes that may overtake one open or lock before it gives up. Each
// retry follows a publish that put a whole new catalogue in place, so only
// a run of publishes that keeps outrunning a slow reader uses them up.
inline constexpr int kMaxAttempts = 256;
// How long a reader arriving while a publish waits for its turn lets the
// publish go first. Bounded, so that no reader can wait forever behind a
// publish that waits for it.
inline constexpr std::chrono::seconds kPublishWait{2};

class Connection {
public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens the pair. A data file at qpdPath bound to another dictionary,
  // while the dictionary is still the one in place, is read under its
  // generation name instead (os::GenerationName), as a publish that did not
  // finish leaves it. Fails, leaving the connection closed, when a file is
  // missing, unreadable or damaged, or the data file is not bound to the
  // dictionary (OtherDictionary); Busy when publishes kept replacing the
  // pair kMaxAttempts times. Every message starts with the file's path.
  Status Open(const std::wstring& ddqPath, const std::wstring& qpdPath);
  // Takes the shared lock on the DDQ, after any publish waiting for it
  // unless this thread already holds it; when a publish has replaced the
  // files since they were opened, opens the new pair under its lock instead.
  // On failure the connection is closed.
  Status LockForRead();
  // Releases the lock and both files.
  void Close();

  bool isOpen() const { return m_open; }
  // True when the files were reopened since the last call (a publish
  // replaced them), which invalidates record positions.
  bool TakeReopened();

  format::ByteSource& data() { return m_qpd; }
  const format::ClassTable& classes() const { return m_dataFile.classes; }
  const format::FileHead& dataHead() const { return m_dataFile.head; }

private:
  // One attempt at opening the files now at the paths; replaced tells that
  // the data file was not bound to the DDQ because a publish replaced the
  // pair meanwhile, so that another attempt may succeed.
  Status OpenPairOnce(bool& replaced);
  // Opens the pair, retrying a bounded number of times while publishes
  // replace it.
  Status OpenPair();
  // The failure of a connection that publishes kept overtaking.
  Status Busy() const;
  // Takes the dictionary of the DDQ just opened from another open
  // connection of this thread that holds the same file and generation (read
  // from its head), else decodes and checks it; lists it for the
  // connections that follow.
  Status AttachDictionary();
  // Whether the DDQ path names another file than the one open.
  bool DdqReplaced() const;
  // Whether a file other than `file` is at the path.
  static bool PathNamesAnotherFile(const os::NativePath& path, const os::FileIdentity& file);
  // Whether the DDQ path names the file that is open.
  bool DdqInPlace() const;
  void Unlock();

  os::NativePath m_ddqPath;
  // The data file asked for, and the name it is open under: the same, or
  // its generation name while a publish that did not finish has left a
  // data file of another catalogue at the path.
  os::NativePath m_qpdPath;
  os::NativePath m_qpdServedPath;
  PagedFile m_ddq;
  PagedFile m_qpd;
  // Shared with the other open connections of this thread on the same file
  // (OpenDictionaries.h).
  SharedDictionary m_dictionary;
  format::DataFile m_dataFile;
  bool m_open = false;
  bool m_locked = false;
  // Whether the lock is in this thread's list of locked catalogues.
  bool m_listed = false;
  bool m_reopened = false;
};

}  // namespace qbase::reader
