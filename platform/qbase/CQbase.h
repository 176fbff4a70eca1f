#pragma once
// The record store: read access to one QPD data file through the data
// dictionary of one DDQ file. A CQbase handle is one connection: opened,
// locked for reading, read, closed. Records belong to record classes ("CAT",
// "PMD", ...) and carry an object id and numbered attributes whose value
// types the dictionary fixes.

#include <memory>
#include <string>
#include <vector>

#include "platform/qbase/QbaseExport.h"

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
  // connection open before. Refuses a missing file, a file of another kind
  // or version, damaged structure, or a data file built with another
  // dictionary (a publish that replaces the pair meanwhile is waited for).
  // forUpdate must be false: the store is read-only.
  bool openDatabase(const std::wstring& ddqPath, const std::wstring& qpdPath, bool forUpdate);
  // Takes the shared read lock of the open catalogue; a catalogue being
  // published is waited for, and the connection then sees the new one whole.
  bool lockForRead();
  // Releases the lock, the files and all state. Harmless when not open.
  bool closeDatabase();

  // Drops every filter.
  bool resetFilters();
  // Adds the filter attribute = value. Only the operator "=" is accepted. A
  // text filter matches only text attributes, a short filter only shorts; a
  // record without the attribute never matches.
  bool setFilter(short attribute, const char* op, const std::wstring& value);
  bool setFilter(short attribute, const char* op, short value);

  // The fetches make a record current; one that finds none leaves no
  // current record.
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

  // Readers of the current record. Each returns false, leaving the holder as
  // it was, when there is no current record, the attribute is absent or its
  // value has another type.
  bool getObjId(CWsz& objectId);
  // index -1 asks for the whole value, which every index gets.
  bool getWsz(short attribute, CWsz& value, int index);
  bool getShort(short attribute, short& value);
  // Every element; sizeHint and index (-1: whole value) are accepted as given.
  bool getWszArray(short attribute, CWszArray& values, int sizeHint, int index);
  // count receives the number of bytes.
  bool getBinaryArray(short attribute, CByteBuffer& bytes, int& count);

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
