/*
 * Sorts what is at a path into three states from a single status query, and turns the two unusable
 * ones into a Failure.
 */
#include "tools/pevo-catalog/common/InputFile.h"

#include <system_error>

#include "tools/pevo-catalog/common/Failure.h"

namespace pevo::catalog {

InputFileState StateOfInputFile(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // The returned status alone decides, and the error code is not read. A link whose target is gone
  // counts as Missing, because status() follows it.
  if (!std::filesystem::exists(status)) return InputFileState::Missing;
  return std::filesystem::is_regular_file(status) ? InputFileState::Regular : InputFileState::NotRegular;
}

void RequireRegularFile(const std::filesystem::path& path, const std::string& name, const std::string& missing) {
  switch (StateOfInputFile(path)) {
    case InputFileState::Regular: return;
    case InputFileState::Missing: throw Failure(FailureKind::Missing, missing);
    case InputFileState::NotRegular: throw Failure(FailureKind::Refused, name + ": not a regular file");
  }
}

}  // namespace pevo::catalog
