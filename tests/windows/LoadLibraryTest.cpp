// A Windows host loads the add-in with LoadLibraryW, here from a directory
// whose name is not representable in any ANSI code page, and releases it
// with FreeLibrary. The add-in's static initializer publishes the factory
// once per load of the module; its exit-time function, run when the last
// reference goes, withdraws it.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "interface/IPevoCategoryInfoFactory.h"

#include <windows.h>

namespace pevo {
namespace {

std::filesystem::path ExecutableDirectory() {
  std::wstring buffer(32768, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  buffer.resize(length);
  return std::filesystem::path(buffer).parent_path();
}

// A copy of the add-in in a fresh directory with a Unicode name, removed
// afterwards. Its own imports resolve from the executable's directory.
class UnicodeAddinCopy {
public:
  UnicodeAddinCopy() {
    static std::atomic<int> counter{0};
    m_directory = std::filesystem::temp_directory_path() /
                  (L"pevo-\u00E4\u4E2D\u0416\U0001F525-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                   std::to_wstring(counter++));
    std::filesystem::create_directories(m_directory);
    m_file = m_directory / PEVO_ADDIN_FILE_NAME;
    std::filesystem::copy_file(ExecutableDirectory() / PEVO_ADDIN_FILE_NAME, m_file);
  }
  UnicodeAddinCopy(const UnicodeAddinCopy&) = delete;
  UnicodeAddinCopy& operator=(const UnicodeAddinCopy&) = delete;
  ~UnicodeAddinCopy() {
    std::error_code ignored;
    std::filesystem::remove_all(m_directory, ignored);
  }
  const std::wstring& File() const { return m_file.native(); }

private:
  std::filesystem::path m_directory;
  std::filesystem::path m_file;
};

bool IsResident(const std::wstring& file) {
  HMODULE module = nullptr;
  return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, file.c_str(), &module) != 0;
}

std::wstring ModuleFile(HMODULE module) {
  std::wstring buffer(32768, L'\0');
  buffer.resize(GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size())));
  return buffer;
}

TEST(LoadLibraryW, FromAUnicodePathPublishesTheFactoryAndFreeLibraryWithdrawsIt) {
  const UnicodeAddinCopy copy;
  ASSERT_FALSE(IsResident(copy.File()));
  ASSERT_EQ(IPevoCategoryInfoFactory::Get(), nullptr) << "this binary must not link the add-in";

  HMODULE module = LoadLibraryW(copy.File().c_str());
  ASSERT_NE(module, nullptr) << "LoadLibraryW failed: " << GetLastError();
  EXPECT_TRUE(std::filesystem::equivalent(ModuleFile(module), copy.File()));
  IPevoCategoryInfoFactory* factory = IPevoCategoryInfoFactory::Get();
  ASSERT_NE(factory, nullptr);
  {
    // Records run the add-in's code when destroyed: released before unload.
    auto category = factory->CreateCategoryInfo();
    auto service = factory->CreateCategoryInfoUtils();
    ASSERT_TRUE(category && service);
    category->AddPropertyInfo(factory->CreatePropertyInfo());
  }

  ASSERT_NE(FreeLibrary(module), 0);
  EXPECT_FALSE(IsResident(copy.File())) << "the add-in stayed loaded after FreeLibrary";
  EXPECT_EQ(IPevoCategoryInfoFactory::Get(), nullptr);
}

// A second LoadLibraryW only counts a reference: the initializer does not run
// again, and the factory stays published until the last FreeLibrary.
TEST(LoadLibraryW, FactoryLivesUntilTheLastReferenceIsFreed) {
  const UnicodeAddinCopy copy;
  HMODULE first = LoadLibraryW(copy.File().c_str());
  ASSERT_NE(first, nullptr);
  IPevoCategoryInfoFactory* published = IPevoCategoryInfoFactory::Get();
  ASSERT_NE(published, nullptr);

  HMODULE second = LoadLibraryW(copy.File().c_str());
  ASSERT_EQ(second, first);
  EXPECT_EQ(IPevoCategoryInfoFactory::Get(), published);

  ASSERT_NE(FreeLibrary(second), 0);
  EXPECT_EQ(IPevoCategoryInfoFactory::Get(), published);
  EXPECT_TRUE(published->CreateDisciplineInfo());

  ASSERT_NE(FreeLibrary(first), 0);
  EXPECT_EQ(IPevoCategoryInfoFactory::Get(), nullptr);
  EXPECT_FALSE(IsResident(copy.File()));
}

TEST(LoadLibraryW, EntryPointsAreFoundByTheirPlainNames) {
  const UnicodeAddinCopy copy;
  HMODULE module = LoadLibraryW(copy.File().c_str());
  ASSERT_NE(module, nullptr);
  for (const char* name : {"InitializeAddin", "UnInitializeAddin"}) {
    SCOPED_TRACE(name);
    FARPROC entry = GetProcAddress(module, name);
    ASSERT_NE(entry, nullptr);
    reinterpret_cast<void (*)()>(entry)();
    EXPECT_NE(IPevoCategoryInfoFactory::Get(), nullptr);
  }
  ASSERT_NE(FreeLibrary(module), 0);
  EXPECT_EQ(IPevoCategoryInfoFactory::Get(), nullptr);
}

}  // namespace
}  // namespace pevo
