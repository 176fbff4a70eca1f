#pragma once
// What is at a path the tool is asked to read as a file. A FIFO or a device
// there is told as what it is, not as nothing: a reader would wait on the
// one or read the other without end.

#include <filesystem>
#include <string>

namespace pevo::catalog {

enum class InputFileState { Regular, Missing, NotRegular };

// The state of `path`, following links (a link to a regular file is one).
InputFileState StateOfInputFile(const std::filesystem::path& path);

// Returns when a regular file (or a link to one) is at `path`. Throws
// Failure (Refused) "NAME: not a regular file" when something else is
// there, and Failure (Missing) with `missing`, the caller's own words, when
// nothing is.
void RequireRegularFile(const std::filesystem::path& path, const std::string& name, const std::string& missing);

}  // namespace pevo::catalog
