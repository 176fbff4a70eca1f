#pragma once
// Reading a whole store back, every record, as the dumper does.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/qbase/Status.h"
#include "platform/qbase/files/StoreDirectory.h"
#include "platform/qbase/format/FileLayout.h"
#include "platform/qbase/format/StoreModel.h"

namespace qbase {

// A store read whole: its dictionary and, per data file, its records, with
// the head of each file read (for a data file that a publish which did not
// finish left, the one under its generation name, which readers read).
struct ReadBack {
  Dictionary dictionary;
  StoreContent content;  // one list per data file, in the order of StoreFiles::data
  format::FileHead dictionaryHead;
  std::vector<format::FileHead> dataHeads;  // in the order of StoreFiles::data
  // When the dictionary file read was written (seconds since 1970-01-01
  // UTC): when the catalogue was put in place, since a publish renames the
  // dictionary last.
  std::int64_t dictionaryWrittenAt = 0;
};

// Reads the store's files, every one from the one directory, checking each
// whole as VerifyStore does. On failure the status is the first problem
// found (its message prefixed with the file's name) and back is
// unspecified.
Status ReadStore(const StoreDirectory& directory, const StoreFiles& files, ReadBack& back);
// The same on the directory at a path, opened once.
Status ReadStore(const std::filesystem::path& directory, const StoreFiles& files, ReadBack& back);

// VerifyStore's problems, every one (VerifyStore.h), and what the files
// hold in back, from one read of each file: what is checked for its
// content is then the catalogue that was checked whole. back is
// unspecified when a problem other than Busy is found.
std::vector<Status> VerifyAndReadStore(const StoreDirectory& directory, const StoreFiles& files, ReadBack& back);

}  // namespace qbase
