/*
 * Walks the relative path one component at a time from the root, testing for a link, then for a
 * directory, and creating what is absent before it goes one deeper.
 */
#include "tools/pevo-catalog/common/DirectoriesInside.h"

#include <system_error>

#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/common/PathLink.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::catalog {

std::filesystem::path DirectoriesInside(const std::filesystem::path& root, const std::filesystem::path& relative) {
  std::filesystem::path directory = root;
  for (const std::filesystem::path& part : relative) {
    directory /= part;
    // Tested before status() below, which follows links and would take a link to a directory for a
    // plain directory.
    if (IsLink(directory)) {
      throw Failure(FailureKind::Refused, PathText(directory) + " is a link; refusing to write through it",
                    "remove the link and run again");
    }
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(directory, error);
    if (std::filesystem::is_directory(status)) continue;
    if (std::filesystem::exists(status)) {
      throw Failure(FailureKind::Refused, "cannot write into " + PathText(directory) + ": not a directory");
    }
    // A false result without an error means the directory is already there, for instance made by
    // another process since the status call, so it passes.
    if (!std::filesystem::create_directory(directory, error) && error) {
      throw Failure(FailureKind::Refused, "cannot write into " + PathText(directory) + ": " + error.message());
    }
  }
  return directory;
}

}  // namespace pevo::catalog
