#pragma once
// Directories made under an output directory the user named, never through
// a link found inside it: the user's own directory is followed wherever it
// points, but a planted link below it ("OUT/categories -> elsewhere") would
// carry the files outside, so it is refused rather than written through.

#include <filesystem>

namespace pevo::catalog {

// Makes each directory of `relative` (a path made by the tool, no ".." and
// not absolute) under `root`, which must exist, and returns root/relative.
// Throws Failure (Refused) naming the first one that is a link (PathLink.h)
// ("PATH is a link; refusing to write through it"), or that is
// something other than a directory or cannot be created ("cannot write
// into PATH: REASON").
std::filesystem::path DirectoriesInside(const std::filesystem::path& root, const std::filesystem::path& relative);

}  // namespace pevo::catalog
