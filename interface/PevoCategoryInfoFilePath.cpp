#include "interface/PevoCategoryInfoFilePath.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>

#include "interface/ModuleLocation.h"

#include "platform/dral/StringUtil.h"
#include "schema/CatalogSchema.h"

#ifndef PEVO_DEFAULT_CATALOG_DIR
#  error "PEVO_DEFAULT_CATALOG_DIR must name the build's catalogue directory"
#endif
#ifndef PEVO_INSTALLED_CATALOG_DIR
#  error "PEVO_INSTALLED_CATALOG_DIR must name the installed catalogue, relative to the library directory"
#endif

namespace pevo {
namespace {

struct Setting {
  std::mutex mutex;
  std::wstring directory;
  // The default directory, resolved on first use and again after each change
  // of the setting: finding it asks the system where this module was loaded
  // from, which no call should repeat.
  std::optional<std::wstring> defaultDirectory;
};

Setting& HostSetting() {
  static Setting setting;
  return setting;
}

std::wstring EnvironmentDirectory() {
#if defined(_WIN32)
  const wchar_t* value = _wgetenv(L"PEVO_CATALOG_DIR");
  return value ? std::wstring(value) : std::wstring();
#else
  const char* value = std::getenv("PEVO_CATALOG_DIR");
  return value ? dral::StringUtil::WideFromPathBytes(value) : std::wstring();
#endif
}

// The path of the file `name` (ASCII, so widened character for character)
// inside `directory`: one allocation, as every query makes four of them.
std::wstring Join(const std::wstring& directory, std::string_view name) {
  const bool separated = directory.empty() || directory.back() == L'/' || directory.back() == L'\\';
  std::wstring path;
  path.reserve(directory.size() + (separated ? 0 : 1) + name.size());
  path += directory;
  if (!separated) path += L'/';
  path.append(name.begin(), name.end());
  return path;
}

// An installed library finds the sample catalogue installed beside it; a
// library in its build tree uses the catalogue that the build made.
std::wstring ResolveDefaultDirectory() {
  const std::filesystem::path moduleDirectory = detail::ModuleDirectory();
  if (!moduleDirectory.empty()) {
    const std::filesystem::path installed =
        (moduleDirectory / std::filesystem::path(PEVO_INSTALLED_CATALOG_DIR)).lexically_normal();
    std::error_code error;
    // With the error argument a failed test does not throw: a directory that is absent or cannot
    // be examined gives false, and the build's directory is used.
    if (std::filesystem::is_directory(installed, error)) {
#if defined(_WIN32)
      return installed.wstring();
#else
      return dral::StringUtil::WideFromPathBytes(installed.native());
#endif
    }
  }
  return dral::StringUtil::WideFromPathBytes(PEVO_DEFAULT_CATALOG_DIR);
}

}  // namespace

std::wstring PevoCategoryInfoFilePath::CatalogDirectory() {
  {
    // The inner block must end before DefaultCatalogDirectory is called, which locks the same
    // mutex.
    std::lock_guard<std::mutex> lock(HostSetting().mutex);
    if (!HostSetting().directory.empty()) return HostSetting().directory;
  }
  std::wstring fromEnvironment = EnvironmentDirectory();
  // A variable that is set but empty counts as unset.
  if (!fromEnvironment.empty()) return fromEnvironment;
  return DefaultCatalogDirectory();
}

void PevoCategoryInfoFilePath::SetCatalogDirectory(const std::wstring& directory) {
  std::lock_guard<std::mutex> lock(HostSetting().mutex);
  HostSetting().directory = directory;
  HostSetting().defaultDirectory.reset();
}

std::wstring PevoCategoryInfoFilePath::DefaultCatalogDirectory() {
  std::lock_guard<std::mutex> lock(HostSetting().mutex);
  std::optional<std::wstring>& resolved = HostSetting().defaultDirectory;
  // Resolved under the lock, so threads arriving together wait for one lookup. If it throws, the
  // optional stays empty and the next call tries again.
  if (!resolved) resolved = ResolveDefaultDirectory();
  return *resolved;
}

PevoCategoryInfoFilePath::Paths PevoCategoryInfoFilePath::InDirectory(const std::wstring& directory) {
  // The order must match the fields of Paths: all four are wide strings, so a swap would still
  // compile.
  return Paths{Join(directory, schema::kDictionaryFile), Join(directory, schema::kCategoryFile),
               Join(directory, schema::kPropertyFile), Join(directory, schema::kMappingFile)};
}

PevoCategoryInfoFilePath::Paths PevoCategoryInfoFilePath::Current() { return InDirectory(CatalogDirectory()); }

// Each of these resolves the directory again, so two calls can name different catalogues if the
// setting changes between them; use Current for a matching set.
std::wstring PevoCategoryInfoFilePath::CategoryDDQFilePath() { return Current().categoryDdq; }
std::wstring PevoCategoryInfoFilePath::CategoryQPDFilePath() { return Current().categoryQpd; }
std::wstring PevoCategoryInfoFilePath::PropertyQPDFilePath() { return Current().propertyQpd; }
std::wstring PevoCategoryInfoFilePath::ProductDbToPEVOQPDFilePath() { return Current().productDbToPevoQpd; }

}  // namespace pevo
