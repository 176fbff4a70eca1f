#pragma once
// What a store's files say of themselves in their heads, read without
// reading the files whole: which dictionary and publish each belongs to,
// its size and its checksum. Enough to tell one catalogue from another
// cheaply (the tool's search cache keys on it); the records are read and
// checked whole by ReadStore and VerifyStore only.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/qbase/Status.h"
#include "platform/qbase/files/StoreDirectory.h"
#include "platform/qbase/format/FileLayout.h"
#include "platform/qbase/format/StoreModel.h"

namespace qbase {

// The version of the file format that this build writes and reads; files
// of another version are refused as WrongKind.
inline constexpr std::uint16_t kStoreFormatVersion = format::kFormatVersion;

// The heads of a store's files, as they lie under their own names.
struct StoreHeads {
  format::FileHead dictionary;
  std::vector<format::FileHead> data;  // in the order of StoreFiles::data
};

// Reads the head of each file of the store in `directory`, every one from
// that one directory (at most a few
// hundred bytes of each) and checks it as opening a file does: magic,
// version, kind, recorded size against the file's, the head's checksum and
// the section table. Neither the sections nor a data file's binding to the
// dictionary are checked. On failure the status is the first problem found
// (NoSuchFile, Unreadable, WrongKind or Damaged, its message prefixed with
// the file's name) and heads is unspecified.
Status ReadStoreHeads(const StoreDirectory& directory, const StoreFiles& files, StoreHeads& heads);
// The same on the directory at a path, opened once.
Status ReadStoreHeads(const std::filesystem::path& directory, const StoreFiles& files, StoreHeads& heads);

// A generation or a fingerprint as the store writes it into file names and
// messages: 16 lower-case hexadecimal digits.
std::string GenerationText(std::uint64_t generation);

}  // namespace qbase
