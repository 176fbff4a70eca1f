#pragma once
// Running out of memory, told as a refusal of the work: the system could
// not give the tool the memory (or the threads) the work needs, which says
// nothing of the input's soundness, and more memory, or a smaller input, is
// what to do about it.

#include <exception>
#include <string>

#include "tools/pevo-catalog/common/Failure.h"

namespace pevo::catalog {

// True when `error` is the system running out of memory: std::bad_alloc, a
// std::length_error from a size no container can hold, or a thread that
// could not be started for want of resources.
bool IsOutOfMemory(const std::exception& error) noexcept;

// The refusal "not enough memory to WORK", `work` naming what ran out of it
// ("import dictionary.json (99 MB)", "run `pevo-catalog search`"), with the
// advice to give the tool more memory, after `outcome` when given ("nothing
// was written"). Kind Refused.
Failure OutOfMemoryFailure(const std::string& work, const std::string& outcome = {});

// " (N MB)": the size of the file at `path` (of the files in it, for a
// directory) in megabytes of 10^6 bytes, rounded, at least 1, as
// OutOfMemoryFailure's work names an input; empty when it cannot be told.
std::string SizeInMegabytes(const std::string& path);

}  // namespace pevo::catalog
