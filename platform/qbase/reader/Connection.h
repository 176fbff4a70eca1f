#pragma once
// The files of one connection: a QPD bound to the DDQ of its catalogue
// (OpenCatalog.h), opened as a consistent pair and kept consistent while a
// publish replaces them.
//
// A publish replaces the data files first and the DDQ last, all while it
// holds the exclusive lock of the DDQ being replaced, and keeps each old
// data file reachable under its generation name until the new DDQ is in
// place. So a reader that finds a QPD not bound to its DDQ waits for that
// lock (a shared one) and looks again; if its DDQ is still in place, it
// reads the QPD of its DDQ's generation. A reader that holds the shared
// lock on the DDQ in place holds the catalogue until it closes. A publish
// waiting for that lock holds the turn lock of the QPDs, and readers
// arriving then let it go first. Every file is looked for in the one
// directory of the catalogue, never by the path again.

#include <chrono>
#include <memory>
#include <string>

#include "platform/qbase/Status.h"
#include "platform/qbase/format/FileHeads.h"
#include "platform/qbase/reader/OpenCatalog.h"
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

  // Opens the pair: joins the catalogue of ddqPath that another open
  // connection of this thread holds, else opens it (OpenCatalog.h), and
  // opens the data file in its directory when qpdPath names a file beside
  // the DDQ (by its own path otherwise). A data file bound to another
  // dictionary, while the dictionary is still the one in place, is read
  // under its generation name instead (os::GenerationName), as a publish
  // that did not finish leaves it. Fails, leaving the connection closed,
  // when a file is missing, unreadable or damaged, or the data file is not
  // bound to the dictionary (OtherDictionary); Busy when publishes kept
  // replacing the pair kMaxAttempts times. Every message starts with the
  // file's path.
  Status Open(const std::wstring& ddqPath, const std::wstring& qpdPath);
  // Takes the shared lock on the DDQ, after any publish waiting for it
  // unless this thread's connections hold it already; when a publish has
  // replaced the files since they were opened, opens the new pair in the
  // same directory under its lock instead. On failure the connection is
  // closed.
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
  // One attempt at opening the data file now in the directory, bound to the
  // catalogue's dictionary; replaced tells that it was not bound because a
  // publish replaced the pair meanwhile, so that another attempt may
  // succeed.
  Status OpenDataFileOnce(bool& replaced);
  // Opens the data file, reopening the catalogue's dictionary in the same
  // directory while publishes replace it, a bounded number of times.
  Status OpenDataFile();
  // Opens the data file under a name: in the catalogue's directory, or by
  // path when it lies elsewhere.
  Status OpenQpd(const os::NativePath& name);
  // Whether a file other than `file` is under the data file's name now.
  bool QpdNameNamesAnotherFile(const os::FileIdentity& file) const;
  // The failure of a connection that publishes kept overtaking.
  Status Busy() const;
  void Unlock();

  os::NativePath m_ddqPath;
  // The data file asked for: its path (for messages), its name in the
  // catalogue's directory (empty when it lies elsewhere), and the name it
  // is open under: the same, or its generation name while a publish that
  // did not finish has left a data file of another catalogue there.
  os::NativePath m_qpdPath;
  os::NativePath m_qpdName;
  os::NativePath m_qpdServedPath;
  std::shared_ptr<OpenCatalog> m_catalog;
  PagedFile m_qpd;
  // The dictionary the data file is bound to, and the catalogue's opening
  // it came from.
  SharedDictionary m_dictionary;
  std::uint64_t m_opening = 0;
  format::DataFile m_dataFile;
  bool m_open = false;
  bool m_locked = false;
  bool m_reopened = false;
};

}  // namespace qbase::reader
