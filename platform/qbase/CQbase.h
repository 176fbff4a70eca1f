#pragma once
// The record store: read access to one QPD data file through the data
// dictionary of one DDQ file. A CQbase handle is one connection: opened,
// locked for reading, read, closed. Records belong to record classes and
// carry an object id and numbered attributes whose value types the
// dictionary fixes.
//
// Threads: a handle belongs to one thread. It is opened, locked, read and
// closed on that thread; it is not synchronized, and no two threads may use
// one handle. Separate handles may be used on separate threads at once, on
// the same files or others.
//
// One catalogue per query: the handles that one thread opens with the same
// dictionary path while any of them is open share one catalogue, the
// directory that the first resolved the path to, its dictionary and its
// read lock. Each opens its data file in that directory, so they read the
// same catalogue whatever the path names meanwhile (a symlink switched, a
// directory exchanged). Once all are closed, the next open resolves the
// path again.
//
// Waiting: openDatabase and lockForRead may wait while a publish replaces
// the files. A reader arriving while a publish waits for its readers lets it
// go first for at most qbase::reader::kPublishWait, then waits for the
// publish's exclusive lock like any reader; a connection that publishes
// keep replacing under it gives up after qbase::reader::kMaxAttempts
// publishes (Busy). Nothing else waits.
//
// Failure: every method returns false when it fails and then leaves its
// out-arguments as they were. The reason is kept: lastStatus() returns the
// status of the last call that failed, until another fails.

#include <memory>
#include <string>
#include <vector>

#include "platform/qbase/QbaseExport.h"
#include "platform/qbase/Status.h"

// A wide text read from the store.
class QBASE_API CWsz {
public:
  CWsz();
  ~CWsz();
  CWsz(const CWsz&);
  CWsz& operator=(const CWsz&);
  // Length in characters.
  int len() const;
  // The NUL-terminated text (never null; empty when nothing was read).
  operator const wchar_t*() const;
  // Replaces the text (used by the store when it fills the holder).
  void assign(std::wstring text);

private:
  std::wstring m_text;
};

// A list of wide texts read from the store.
class QBASE_API CWszArray {
public:
  CWszArray();
  ~CWszArray();
  // Number of texts.
  int length() const;
  // The text at a 0-based index; null outside 0 .. length() - 1.
  const wchar_t* wszAt(int index) const;
  void reset();
  // Replaces the texts (used by the store when it fills the holder).
  void assign(std::vector<std::wstring> items);

private:
  std::vector<std::wstring> m_items;
};

// Bytes read from the store.
class QBASE_API CByteBuffer {
public:
  CByteBuffer();
  ~CByteBuffer();
  // The bytes; null when the buffer is empty.
  const unsigned char* data() const;
  // Number of bytes.
  int dataLen() const;
  void reset();
  // Replaces the bytes (used by the store when it fills the holder).
  void assign(std::vector<unsigned char> bytes);

private:
  std::vector<unsigned char> m_bytes;
};

class QBASE_API CQbase {
public:
  CQbase();
  // Closes the connection if it is still open.
  ~CQbase();
  CQbase(const CQbase&) = delete;
  CQbase& operator=(const CQbase&) = delete;

  // Opens the dictionary and the data file bound to it, closing any
  // connection open before. Refuses a missing file (NoSuchFile), one that
  // cannot be read (Unreadable), a file of another kind or version
  // (WrongKind; an older version with the advice to rebuild), a data file
  // written for another file name than qpdPath's (WrongKind, naming both),
  // damaged structure (Damaged), or a data file built with another
  // dictionary (OtherDictionary); a publish that replaces the pair
  // meanwhile is waited for. forUpdate must be false (Refused otherwise):
  // the store is read-only. On failure the handle is closed.
  bool openDatabase(const std::wstring& ddqPath, const std::wstring& qpdPath, bool forUpdate);
  // Takes the shared read lock of the open catalogue; a catalogue being
  // published is waited for, and the connection then sees the new one whole.
  // Fails when the handle is not open (Refused), the lock cannot be taken,
  // or the files that replaced the open ones do not open; on failure the
  // handle is closed.
  bool lockForRead();
  // Releases the lock, the files and all state. Harmless when not open.
  bool closeDatabase();

  // Drops every filter. Never fails.
  bool resetFilters();
  // Adds the filter attribute = value. Only the operator "=" is accepted
  // (Refused otherwise, adding nothing). A text filter matches only text
  // attributes, a short filter only shorts; a record without the attribute
  // never matches.
  bool setFilter(short attribute, const char* op, const std::wstring& value);
  bool setFilter(short attribute, const char* op, short value);

  // The fetches make a record current; one that finds none leaves no
  // current record and fails: NotFound when no record meets the request (or
  // the handle is not open), Damaged or Unreadable when the file stood in
  // the way (a page that fails its checksum is Damaged, naming the file and
  // the page).
  // The first record of the class, in record order, meeting every filter.
  bool fetchFirstMember(const char* recordClass);
  // The next record after the current one, in record order, of its class
  // and meeting every filter: a walk goes on from wherever the current
  // record is, also after the connection was moved away and back.
  bool fetchNextMember();
  // The next record of the current record's class, ignoring filters.
  bool fetchNextRec();
  // The record of the class with that object id (compared exactly).
  bool fetchEqualRec(const char* recordClass, const std::wstring& objectId);
  // The same with the object id given as UTF-8 (null: none).
  bool fetchEqualRec(const char* recordClass, const char* objectIdUtf8);

  // Readers of the current record. Each returns false (NotFound), leaving
  // the holder as it was, when there is no current record, the attribute is
  // absent or its value has another type.
  bool getObjId(CWsz& objectId);
  // index -1 asks for the whole value, which every index gets.
  bool getWsz(short attribute, CWsz& value, int index);
  // The same two as wide strings, decoded into them without a holder in
  // between (one allocation fewer for each text a reader keeps).
  bool getObjId(std::wstring& objectId);
  bool getText(short attribute, std::wstring& value);
  bool getShort(short attribute, short& value);
  // Every element; sizeHint and index (-1: whole value) are accepted as given.
  bool getWszArray(short attribute, CWszArray& values, int sizeHint, int index);
  // The same list as wide strings, decoded into values without a holder in
  // between, so that a reader can move each text on into what it keeps.
  bool getTextList(short attribute, std::vector<std::wstring>& values);
  // The same list as its texts one after another, with the length of each:
  // no allocation per text, and none at all once the two have room.
  bool getJoinedTextList(short attribute, std::wstring& texts, std::vector<std::size_t>& lengths);
  // count receives the number of bytes.
  bool getBinaryArray(short attribute, CByteBuffer& bytes, int& count);
  // The same bytes copied into a vector the caller keeps (its capacity
  // reused), so that a reader of many records allocates once.
  bool getBytes(short attribute, std::vector<unsigned char>& bytes);

  // The status of the last call that failed, with its kind and a message
  // naming the file and what was wrong; ok while none has failed.
  const qbase::Status& lastStatus() const;
  // Its kind alone, without putting the message into words: a caller that
  // tells "not found" from a file in the way after every miss pays nothing.
  qbase::StatusKind lastStatusKind() const;
  // Whether a fetch since the handle was opened failed because a file stood
  // in the way (a damaged page, a read error) rather than because no record
  // met the request: what was read through the handle may then be
  // incomplete, and a caller that walks or looks up many records must not
  // report it as whole.
  bool fileFailed() const;

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
