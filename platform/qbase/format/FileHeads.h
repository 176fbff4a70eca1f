#pragma once
// What opening a file reads and checks: the head and the small sections
// that every access needs (a DDQ's dictionary, a QPD's class table), at a
// cost that does not grow with the file. The records, member arrays and
// indexes are checked where they are read, and whole by the verifier.

#include <string>

#include "platform/qbase/Status.h"
#include "platform/qbase/format/ByteSource.h"
#include "platform/qbase/format/ClassTable.h"
#include "platform/qbase/format/FileLayout.h"
#include "platform/qbase/format/StoreModel.h"

namespace qbase::format {

// Reads and decodes the head of a file of the given kind; fails as
// DecodeHead does, Unreadable when the read fails.
Status ReadHead(ByteSource& source, FileKind kind, FileHead& head);

struct DictionaryFile {
  FileHead head;
  Dictionary dictionary;
};

// Reads a DDQ file's head and dictionary; checks the dictionary section's
// checksum and that the head's fingerprint is the dictionary's. Fails as
// DecodeHead does, Unreadable when a read fails, Damaged otherwise.
Status OpenDictionaryFile(ByteSource& source, DictionaryFile& file);

struct DataFile {
  FileHead head;
  ClassTable classes;  // its definitions point into the DictionaryFile
};

// Reads a QPD file's head, checks that it was built with this dictionary
// (OtherDictionary when not) and that its role is the file name it is
// opened under, role (WrongKind when not, naming both; compared ignoring
// ASCII case), then reads and checks its class table, and has the source
// check every page it reads from then on; fails otherwise as
// OpenDictionaryFile does.
Status OpenDataFile(ByteSource& source, const DictionaryFile& dictionary, const std::string& role, DataFile& file);

}  // namespace qbase::format
