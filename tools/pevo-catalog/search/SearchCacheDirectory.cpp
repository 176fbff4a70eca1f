// Where the cache directory is, from the environment: one POSIX and one
// Windows branch (there the environment is read in UTF-16).

#include <cstdlib>

#include "tools/pevo-catalog/search/SearchCache.h"

namespace pevo::catalog::search {
namespace {

constexpr const char* kToolDirectory = "pevo-catalog";

#if defined(_WIN32)
std::optional<std::filesystem::path> Variable(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  if (value == nullptr || *value == L'\0') return std::nullopt;
  return std::filesystem::path(value);
}
#else
std::optional<std::filesystem::path> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}
#endif

}  // namespace

std::optional<std::filesystem::path> SearchCacheDirectory() {
#if defined(_WIN32)
  if (auto chosen = Variable(L"PEVO_CACHE_DIR")) return chosen;
  if (auto local = Variable(L"LOCALAPPDATA")) return *local / kToolDirectory;
#else
  if (auto chosen = Variable("PEVO_CACHE_DIR")) return chosen;
  if (auto xdg = Variable("XDG_CACHE_HOME"); xdg && xdg->is_absolute()) return *xdg / kToolDirectory;
  if (auto home = Variable("HOME")) return *home / ".cache" / kToolDirectory;
#endif
  return std::nullopt;
}

}  // namespace pevo::catalog::search
