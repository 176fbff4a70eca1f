// One POSIX and one Windows branch.

#include "tools/pevo-catalog/common/PathLink.h"

#include <system_error>

#if defined(_WIN32)
#  include <windows.h>
#endif

namespace pevo::catalog {

bool IsLink(const std::filesystem::path& path) {
#if defined(_WIN32)
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a path with nothing there
  // would pass for a link.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
#else
  std::error_code error;
  // symlink_status() looks at the entry itself, where status() would follow it.
  return std::filesystem::is_symlink(std::filesystem::symlink_status(path, error));
#endif
}

}  // namespace pevo::catalog
