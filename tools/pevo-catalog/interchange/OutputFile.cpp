#include "tools/pevo-catalog/interchange/OutputFile.h"

#include "tools/pevo-catalog/common/AtomicFile.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::catalog::interchange {

void WriteOutput(const std::optional<std::string>& file, const std::string& text, std::ostream& out) {
  if (!file) {
    out << text;
    return;
  }
  WriteFileAtomically(PathFromUtf8(*file), text);
}

}  // namespace pevo::catalog::interchange
