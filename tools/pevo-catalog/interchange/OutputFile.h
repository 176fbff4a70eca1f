#pragma once
// Where the import and export commands put what they write: a file named
// by an option, or standard output.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "tools/pevo-catalog/common/AtomicFile.h"

namespace pevo::catalog::interchange {

// Writes `text` to the file `file` (UTF-8 path), replacing it whole
// (common/AtomicFile.h), or to `out` when no file is given. Throws Failure
// (Refused) naming the file and the system's reason when it cannot be
// written; the file is then left as it was.
void WriteOutput(const std::optional<std::string>& file, const std::string& text, std::ostream& out);

// Text written piece by piece for a file named by an option, or for
// standard output: a file's text goes straight to a temporary beside it
// (common/AtomicFile.h), which Finish() moves into its place, so that a large
// text need not be held; standard output's is held until Finish(), as a
// refusal found while it is made must leave nothing written. Destroyed
// without Finish(), it leaves the file as it was.
class OutputText {
public:
  explicit OutputText(const std::optional<std::string>& file);

  void Append(std::string_view piece);

  // Puts the text in its place, as WriteOutput does. Throws Failure
  // (Refused) as WriteOutput does.
  void Finish(std::ostream& out);

private:
  std::optional<std::string> m_file;
  std::optional<TemporaryFile> m_temporary;
  std::string m_held;  // for standard output, or a file whose temporary could not be made
};

}  // namespace pevo::catalog::interchange
