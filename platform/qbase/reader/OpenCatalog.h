#pragma once
// The catalogue that the connections of one query read: its directory,
// resolved from the path once; its dictionary file, opened in that
// directory and decoded once; and the shared lock on it, which those
// connections hold together.
//
// The first connection of a thread opened on a dictionary path opens the
// catalogue; the connections opened after it on the same thread with the
// same path, while any of them is open, join it. Each of them opens its data
// file in that one directory, bound to that one dictionary, whatever the
// path names meanwhile (a symlink switched to another catalogue, a
// directory exchanged with another), so one query never mixes two
// catalogues. A publish that replaces the files under that directory makes
// it open the new dictionary there again, never the path anew. Nothing
// outlives the last connection: the next query resolves the path again.

#include <cstdint>
#include <memory>

#include "platform/qbase/Status.h"
#include "platform/qbase/format/FileHeads.h"
#include "platform/qbase/os/Directory.h"
#include "platform/qbase/reader/PagedFile.h"

namespace qbase::reader {

using SharedDictionary = std::shared_ptr<const format::DictionaryFile>;

class OpenCatalog : public std::enable_shared_from_this<OpenCatalog> {
public:
  // The catalogue of ddqPath that an open connection of this thread holds,
  // else one opened now: the directory that holds ddqPath, then the
  // dictionary file in it, decoded and checked. A missing directory, or a
  // path through something that is not one, is NoSuchFile ("no such file"),
  // as the dictionary missing is; other failures are those of opening the
  // directory or the dictionary. Messages do not name the path.
  static Status Join(const os::NativePath& ddqPath, std::shared_ptr<OpenCatalog>& catalog);

  // Leaves this thread's list; releases the lock and the files.
  ~OpenCatalog();
  OpenCatalog(const OpenCatalog&) = delete;
  OpenCatalog& operator=(const OpenCatalog&) = delete;

  const os::Directory& directory() const { return m_directory; }
  // Whether `path` names a file beside the dictionary (the same directory
  // part, as given), and then its name in the directory.
  bool NameInDirectory(const os::NativePath& path, os::NativePath& name) const;
  // The dictionary open now, and how often the dictionary was opened: a
  // connection whose data file was bound to an earlier one opens it again.
  const SharedDictionary& dictionary() const { return m_dictionary; }
  std::uint64_t opening() const { return m_opening; }

  // Whether a connection holds the shared lock: while one does, no publish
  // can replace the dictionary, so it is the one in place.
  bool locked() const { return m_locks > 0; }
  // Whether this thread holds the dictionary file locked, through this
  // catalogue or another opened under another path naming the same file: a
  // publish waiting for its turn then waits for this very thread.
  bool LockedByThisThread() const;

  enum class LockOutcome { Locked, Replaced, Failed };
  // Takes the shared lock for one more connection. The first waits for it
  // and then checks that the dictionary's name in the directory still names
  // the file open: Replaced (the lock released again) when a publish put
  // another in its place, for the caller to Reopen. Failed when the lock
  // cannot be taken.
  LockOutcome Lock();
  // Releases one connection's share; the last releases the lock.
  void Unlock();

  // Opens the dictionary now under its name in the same directory, after a
  // publish replaced it. Only while not locked.
  Status Reopen();
  // Waits until no publish holds the dictionary exclusively (it renames its
  // files meanwhile); at once while this thread holds it shared.
  bool WaitOutPublish() const;
  // Whether the dictionary's name in the directory names another file than
  // the one open.
  bool DictionaryReplaced() const;

private:
  OpenCatalog(const os::NativePath& ddqPath);
  Status Open();
  bool DictionaryInPlace() const;

  os::NativePath m_ddqPath;
  os::NativePath m_directoryPath;
  os::NativePath m_ddqName;
  os::Directory m_directory;
  PagedFile m_ddq;
  SharedDictionary m_dictionary;
  std::uint64_t m_opening = 0;
  int m_locks = 0;
  bool m_listed = false;
};

}  // namespace qbase::reader
