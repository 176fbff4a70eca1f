// Load and unload of the add-in. The library's one static initializer builds
// the factory in storage of its own and publishes it; an exit-time function,
// run when the library is unloaded or the process ends, withdraws the
// factory first and destroys it second, so no caller can reach a factory
// that is being destroyed.

#include "Db/PevoCategoryInfoAndPropInfo/AddinEntry.h"

#include <cstdlib>
#include <memory>
#include <new>

#include "Db/PevoCategoryInfoAndPropInfo/PevoCategoryInfoFactory.h"

#if defined(_WIN32)
#  include <windows.h>
#endif

namespace pevo {
namespace {

// Raw storage of the one factory instance: no constructor or destructor of
// its own runs, so construction and destruction happen exactly where this
// file says.
alignas(PevoCategoryInfoFactory) unsigned char g_factoryStorage[sizeof(PevoCategoryInfoFactory)];
// The instance while it lives in g_factoryStorage (constant-initialised).
PevoCategoryInfoFactory* g_factory = nullptr;

// Exit-time function; it runs at dlclose on Linux (atexit called from a
// shared object registers against that object) and at FreeLibrary on Windows
// (the DLL's own CRT keeps the list).
void UnloadFactory() {
  PevoCategoryInfoFactory::Withdraw(*g_factory);
  std::destroy_at(g_factory);
  g_factory = nullptr;
}

// Constructs and publishes the factory. Should the exit-time function fail
// to register, the factory is not published: a pointer that would outlive
// the library is worse than none.
struct FactoryLoader {
  FactoryLoader() {
    g_factory = ::new (static_cast<void*>(g_factoryStorage)) PevoCategoryInfoFactory();
    if (std::atexit(&UnloadFactory) != 0) {
      std::destroy_at(g_factory);
      g_factory = nullptr;
      return;
    }
    PevoCategoryInfoFactory::Publish(*g_factory);
  }
};

// The library's one static initializer (trivially destructible: nothing is
// registered for it at exit).
const FactoryLoader g_loader;

}  // namespace
}  // namespace pevo

extern "C" {

PEVO_API void InitializeAddin() {}

PEVO_API void UnInitializeAddin() {}

}  // extern "C"

#if defined(_WIN32)
// The add-in needs no per-thread work; turn the thread notifications off.
BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(module);
  return TRUE;
}
#endif
