#include "tools/pevo-catalog/interchange/OutputFile.h"

#include "tools/pevo-catalog/common/AtomicFile.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::catalog::interchange {

void WriteOutput(const std::optional<std::string>& file, const std::string& text, std::ostream& out) {
  if (!file) {
    out << text;
    return;
  }
  WriteFileAtomically(PathFromUtf8(*file), text);
}

OutputText::OutputText(const std::optional<std::string>& file) : m_file(file) {
  if (!file) return;
  try {
    m_temporary.emplace(PathFromUtf8(*file));
  } catch (const Failure&) {
    // Held instead: the file's failure is then told by Finish(), after
    // whatever the command tells before it, as WriteOutput would tell it.
  }
}

void OutputText::Append(std::string_view piece) {
  if (m_temporary) {
    m_temporary->stream() << piece;
  } else {
    m_held += piece;
  }
}

void OutputText::Finish(std::ostream& out) {
  if (m_temporary) {
    m_temporary->Commit();
  } else {
    WriteOutput(m_file, m_held, out);
  }
}

}  // namespace pevo::catalog::interchange
