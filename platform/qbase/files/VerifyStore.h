#pragma once
// Checking a whole store, every byte of every file.

#include <filesystem>
#include <vector>

#include "platform/qbase/Status.h"
#include "platform/qbase/files/StoreDirectory.h"
#include "platform/qbase/format/StoreModel.h"

namespace qbase {

// Checks every file of a store whole, every one from the one directory: checksums, every offset and index,
// the binding of each data file to the dictionary, and that the indexes
// agree with the records. Returns one failed status per problem, its
// message prefixed with the file's name ("NAME.qpd: ..."); empty when
// the store is sound. A missing file is NoSuchFile, one that cannot be
// read Unreadable, a file of another kind or version WrongKind, and any
// other problem Damaged. A data file that a publish which did not finish
// left bound to another dictionary, while the dictionary's own is sound
// under its generation name (the one readers then read), is Busy: the
// catalogue is served whole, and the next publish completes it.
std::vector<Status> VerifyStore(const StoreDirectory& directory, const StoreFiles& files);
// The same on the directory at a path, opened once.
std::vector<Status> VerifyStore(const std::filesystem::path& directory, const StoreFiles& files);

}  // namespace qbase
