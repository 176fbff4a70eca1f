#pragma once
// Where the import and export commands put what they write: a file named
// by an option, or standard output.

#include <optional>
#include <ostream>
#include <string>

namespace pevo::catalog::interchange {

// Writes `text` to the file `file` (UTF-8 path), replacing it whole
// (common/AtomicFile.h), or to `out` when no file is given. Throws Failure
// (Refused) naming the file and the system's reason when it cannot be
// written; the file is then left as it was.
void WriteOutput(const std::optional<std::string>& file, const std::string& text, std::ostream& out);

}  // namespace pevo::catalog::interchange
