/*
 * Finds the directory of the loaded library by asking the system which module contains the address
 * of a function compiled into it. A failed lookup gives an empty path.
 */
#include "interface/ModuleLocation.h"

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <dlfcn.h>
#endif

namespace pevo::detail {
namespace {
// Any function of this module: its address tells which file it was loaded from.
void Anchor() {}
}  // namespace

std::filesystem::path ModuleDirectory() {
#if defined(_WIN32)
  HMODULE module = nullptr;
  // The lookup leaves the module's reference count alone, so the handle needs no FreeLibrary.
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(&Anchor), &module))
    return {};
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    // A length equal to the buffer size means the path was cut, so the buffer doubles, 260 to 520
    // and on; the try at 33280, past the 32768 bound, is the last.
    if (length < buffer.size()) {
      buffer.resize(length);
      return std::filesystem::path(buffer).parent_path();
    }
    if (buffer.size() >= 32768) return {};
    buffer.resize(buffer.size() * 2);
  }
#else
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&Anchor), &info) == 0 || info.dli_fname == nullptr) return {};
  std::error_code error;
  const auto path = std::filesystem::weakly_canonical(info.dli_fname, error);
  return error ? std::filesystem::path() : path.parent_path();
#endif
}

}  // namespace pevo::detail
