#include "tools/pevo-catalog/interchange/OutputFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::catalog::interchange {

void WriteOutput(const std::optional<std::string>& file, const std::string& text, std::ostream& out) {
  if (!file) {
    out << text;
    return;
  }
  const std::filesystem::path path = PathFromUtf8(*file);
  std::ofstream stream(path, std::ios::binary | std::ios::trunc);
  if (!stream) throw Failure(FailureKind::Refused, "cannot write " + *file);
  stream << text;
  stream.close();
  if (!stream) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    throw Failure(FailureKind::Refused, "cannot write " + *file + " whole");
  }
}

}  // namespace pevo::catalog::interchange
