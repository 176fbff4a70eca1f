#include "platform/qbase/files/StaleTemporaries.h"

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/qbase/os/DirectoryEntries.h"
#include "platform/qbase/os/FileLock.h"
#include "platform/qbase/os/FileReplace.h"

namespace qbase::files {
namespace {

constexpr std::string_view kTemporaryEnd = ".tmp";

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Whether name is base followed by a dot and 16 hex digits (a generation,
// or a temporary's token), as a publish writes it; the base is returned.
bool SplitGeneration(std::string_view name, std::string_view& base) {
  if (name.size() <= 1 + os::kGenerationDigits) return false;
  const std::string_view digits = name.substr(name.size() - os::kGenerationDigits);
  if (name[name.size() - os::kGenerationDigits - 1] != '.' || !std::ranges::all_of(digits, IsHexDigit)) return false;
  base = name.substr(0, name.size() - os::kGenerationDigits - 1);
  return true;
}

bool IsDataName(std::string_view base, const StoreFiles& files) {
  return std::ranges::find(files.data, base) != files.data.end();
}

// Whether name is one of the store's file names followed by a temporary
// suffix.
bool IsStoreTemporary(std::string_view name, const StoreFiles& files) {
  std::string_view base;
  if (!name.ends_with(kTemporaryEnd) || !SplitGeneration(name.substr(0, name.size() - kTemporaryEnd.size()), base))
    return false;
  return base == files.dictionary || IsDataName(base, files);
}

bool IsGenerationName(std::string_view name, const StoreFiles& files) {
  std::string_view base;
  return SplitGeneration(name, base) && IsDataName(base, files);
}

// The file name as 8-bit text when it is all ASCII; empty otherwise. A
// store's own names are ASCII (they come from the builder), so nothing else
// can be one of its names. Never converts through a code page.
std::string AsciiFileName(const os::NativePath& fileName) {
  std::string name;
  for (const os::NativePath::value_type c : fileName) {
    const auto unit = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<os::NativePath::value_type>>(c));
    if (unit == 0 || unit >= 0x80) return {};
    name.push_back(static_cast<char>(unit));
  }
  return name;
}

// The regular files of the directory whose names pass the test.
template <typename NameTest>
std::vector<os::NativePath> FilesNamed(const os::Directory& directory, NameTest test) {
  std::vector<os::NativePath> found = os::RegularFileNames(directory);
  std::erase_if(found, [&](const os::NativePath& name) { return !test(AsciiFileName(name)); });
  return found;
}

}  // namespace

std::string TemporarySuffix(std::uint64_t token) {
  return "." + os::GenerationText(token) + std::string(kTemporaryEnd);
}

void RemoveDeadTemporaries(const os::Directory& directory, const StoreFiles& files) {
  for (const os::NativePath& temporary :
       FilesNamed(directory, [&](std::string_view name) { return IsStoreTemporary(name, files); })) {
    // Removed while its lock is held, so that no writer can take it first.
    os::ReadOnlyFile file;
    if (file.OpenIn(directory, temporary).ok() && os::TryLock(file.handle(), os::LockMode::Exclusive))
      (void)os::RemoveFile(directory, temporary);
  }
}

std::vector<Status> RemoveGenerationNames(const os::Directory& directory, const StoreFiles& files) {
  std::vector<Status> left;
  for (const os::NativePath& name :
       FilesNamed(directory, [&](std::string_view n) { return IsGenerationName(n, files); }))
    if (const Status removed = os::RemoveFile(directory, name);
        !removed.ok() && removed.kind() != StatusKind::NoSuchFile)
      left.push_back(removed.Prefixed(os::MessagePathOf(directory, name) + ": "));
  return left;
}

}  // namespace qbase::files
