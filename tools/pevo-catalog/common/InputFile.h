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

// Throws Failure (Refused) "NAME: not a regular file" when something other
// than a regular file is at `path`; returns when it is a regular file or
// nothing is there, which the caller tells in its own words.
void RefuseNonRegularFile(const std::filesystem::path& path, const std::string& name);

}  // namespace pevo::catalog
