#pragma once
// The temporaries a publish writes beside the store's files, and the
// clean-up of those a crashed publish left behind.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/qbase/format/StoreModel.h"

namespace qbase::files {

// The suffix of one publish's temporaries: ".<generation, 16 hex digits>.tmp".
std::string TemporarySuffix(std::uint64_t generation);

// A temporary untouched this long belongs to no publish still running: a
// publish writes its files within seconds and renames them at once.
inline constexpr std::chrono::hours kStaleTemporaryAge{1};

// Removes the store's temporaries (NAME + TemporarySuffix, for each name of
// files) last written more than kStaleTemporaryAge ago. Anything else in
// the directory is left alone; failures are ignored.
void RemoveStaleTemporaries(const std::filesystem::path& directory, const StoreFiles& files);

}  // namespace qbase::files
