// Loads and unloads the add-in at run time, as a host does. This binary
// links the interface module but not the add-in, so the add-in's static
// initializer and exit-time function run at load and unload here, and every
// library that loading the add-in maps must be gone after unloading it.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "interface/IPevoCategoryInfoFactory.h"

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <dlfcn.h>
#endif

namespace pevo {
namespace {

// The add-in loaded for the lifetime of this object (or until Unload).
class LoadedAddin {
public:
  LoadedAddin() : m_handle(Open()) {}
  LoadedAddin(const LoadedAddin&) = delete;
  LoadedAddin& operator=(const LoadedAddin&) = delete;
  ~LoadedAddin() { Unload(); }

  bool IsLoaded() const { return m_handle != nullptr; }

  // An exported function, looked up by its plain name.
  using EntryPoint = void (*)();
  EntryPoint Find(const char* name) const {
#if defined(_WIN32)
    return reinterpret_cast<EntryPoint>(GetProcAddress(m_handle, name));
#else
    return reinterpret_cast<EntryPoint>(dlsym(m_handle, name));
#endif
  }

  // True when the system released the library.
  bool Unload() {
    if (m_handle == nullptr) return true;
#if defined(_WIN32)
    const bool closed = FreeLibrary(m_handle) != 0;
#else
    const bool closed = dlclose(m_handle) == 0;
#endif
    m_handle = nullptr;
    return closed;
  }

  // True while the add-in is still mapped into the process.
  static bool IsResident() {
#if defined(_WIN32)
    HMODULE module = nullptr;
    return GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, PEVO_ADDIN_PATH, &module) != 0;
#else
    void* handle = dlopen(PEVO_ADDIN_PATH, RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) dlclose(handle);
    return handle != nullptr;
#endif
  }

private:
#if defined(_WIN32)
  using Handle = HMODULE;
  static Handle Open() { return LoadLibraryA(PEVO_ADDIN_PATH); }
#else
  using Handle = void*;
  static Handle Open() { return dlopen(PEVO_ADDIN_PATH, RTLD_NOW | RTLD_LOCAL); }
#endif
  Handle m_handle;
};

#if !defined(_WIN32)
// The files mapped into this process, from /proc/self/maps.
std::set<std::string> MappedFiles() {
  std::set<std::string> files;
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    const std::size_t path = line.find('/');
    if (path != std::string::npos) files.insert(line.substr(path));
  }
  return files;
}

// The files mapped now that were not mapped in `before`, one a line.
std::string MappedSince(const std::set<std::string>& before) {
  std::string added;
  for (const std::string& file : MappedFiles())
    if (before.count(file) == 0) added += file + "\n";
  return added;
}
#endif

TEST(AddinLoad, LoadPublishesTheFactoryAndUnloadWithdrawsIt) {
  ASSERT_FALSE(LoadedAddin::IsResident()) << "this binary must not link the add-in";
  EXPECT_EQ(IPevoCategoryInfoFactory::Get(), nullptr);
#if !defined(_WIN32)
  const std::set<std::string> mappedBefore = MappedFiles();
#endif

  for (int round = 0; round < 2; ++round) {  // a second load publishes afresh
    SCOPED_TRACE(round);
    LoadedAddin addin;
    ASSERT_TRUE(addin.IsLoaded()) << PEVO_ADDIN_PATH;
    IPevoCategoryInfoFactory* factory = IPevoCategoryInfoFactory::Get();
    ASSERT_NE(factory, nullptr);
    {
      // Objects run the add-in's code when destroyed: release them first.
      auto discipline = factory->CreateDisciplineInfo();
      auto category = factory->CreateCategoryInfo();
      auto property = factory->CreatePropertyInfo();
      auto service = factory->CreateCategoryInfoUtils();
      EXPECT_TRUE(discipline && category && property && service);
      category->AddPropertyInfo(std::move(property));
      discipline->AddCategoryInfo(std::move(category));
    }
    ASSERT_TRUE(addin.Unload());
    ASSERT_FALSE(LoadedAddin::IsResident()) << "the add-in stayed loaded after unload";
#if !defined(_WIN32)
    EXPECT_EQ(MappedSince(mappedBefore), "") << "libraries the add-in loaded stayed mapped after unload";
#endif
    EXPECT_EQ(IPevoCategoryInfoFactory::Get(), nullptr);
  }
}

TEST(AddinLoad, EntryPointsHavePlainNamesAndChangeNothing) {
  LoadedAddin addin;
  ASSERT_TRUE(addin.IsLoaded()) << PEVO_ADDIN_PATH;
  const LoadedAddin::EntryPoint initialize = addin.Find("InitializeAddin");
  const LoadedAddin::EntryPoint uninitialize = addin.Find("UnInitializeAddin");
  ASSERT_NE(initialize, nullptr);
  ASSERT_NE(uninitialize, nullptr);

  IPevoCategoryInfoFactory* published = IPevoCategoryInfoFactory::Get();
  ASSERT_NE(published, nullptr);
  for (LoadedAddin::EntryPoint call : {uninitialize, initialize, initialize, uninitialize, uninitialize}) {
    call();
    EXPECT_EQ(IPevoCategoryInfoFactory::Get(), published);
  }
  EXPECT_TRUE(published->CreateCategoryInfo());
  ASSERT_TRUE(addin.Unload());
  EXPECT_EQ(IPevoCategoryInfoFactory::Get(), nullptr);
}

}  // namespace
}  // namespace pevo
