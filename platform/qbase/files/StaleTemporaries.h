#pragma once
// The names a publish gives files beside the store's own (its temporaries,
// and the generation names that keep an old catalogue's data files
// reachable while it is replaced), and the clean-up of those that a
// publish that died left behind.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/qbase/Status.h"
#include "platform/qbase/format/StoreModel.h"
#include "platform/qbase/os/Directory.h"

namespace qbase::files {

// The suffix of one publish's temporaries: ".<token, 16 hex digits>.tmp",
// where the token is a value that no other publish shares.
std::string TemporarySuffix(std::uint64_t token);

// Removes the store's temporaries (NAME + TemporarySuffix, for each name of
// files) that no running publish holds: each publish keeps its own locked
// (os::HeldFile) until it ends, so one whose lock can be taken belongs to a
// publish that died. Anything else in the directory is left alone; failures
// are ignored. The directory is the one the publish opened, listed as it is.
void RemoveDeadTemporaries(const os::Directory& directory, const StoreFiles& files);

// Removes every generation name (DATA + "." + 16 hex digits, for each data
// file name of files). Only for a publish that holds the catalogue's
// exclusive lock and has put its own dictionary in place: then no catalogue
// that a reader can reach needs them. Returns why each name that it could
// not remove is left, naming it (the next publish tries again).
std::vector<Status> RemoveGenerationNames(const os::Directory& directory, const StoreFiles& files);

}  // namespace qbase::files
