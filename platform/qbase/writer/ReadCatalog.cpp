// ReadCatalog and VerifyCatalog: a catalogue directory read whole.

#include <optional>

#include "platform/qbase/os/FileAccess.h"
#include "platform/qbase/writer/CatalogFiles.h"
#include "platform/qbase/writer/CatalogWriter.h"
#include "platform/qbase/writer/FileCheck.h"

namespace qbase {
namespace {

namespace fs = std::filesystem;

// A file's whole content; false when it cannot be read.
bool ReadWhole(const fs::path& path, std::vector<std::uint8_t>& bytes) {
  os::ReadOnlyFile file;
  if (!file.Open(path.native())) return false;
  bytes.resize(static_cast<std::size_t>(file.size()));
  return file.ReadAt(0, bytes.size(), bytes.data());
}

// Checks every file of the directory; each problem is prefixed with its
// file's name. content, when not null, receives the records.
std::vector<std::string> CheckCatalog(const fs::path& directory, ReadBack* content) {
  std::vector<std::string> problems;
  const auto report = [&](const char* name, std::vector<std::string>& found) {
    for (std::string& p : found) problems.push_back(std::string(name) + ": " + p);
  };
  std::vector<std::uint8_t> bytes;
  std::optional<format::DictionaryFile> dictionary;
  {
    std::vector<std::string> found;
    if (!ReadWhole(directory / writer::kDictionaryFileName, bytes)) found.push_back("missing or unreadable");
    else dictionary = writer::CheckDictionaryImage(bytes, found);
    report(writer::kDictionaryFileName, found);
  }
  if (content != nullptr && dictionary) content->dictionary = dictionary->dictionary;
  for (const writer::DataFileSlot& slot : writer::kDataFiles) {
    std::vector<std::string> found;
    if (!ReadWhole(directory / slot.name, bytes))
      found.push_back("missing or unreadable");
    else
      writer::CheckDataImage(bytes, dictionary ? &*dictionary : nullptr, found,
                             content != nullptr ? &(content->content.*slot.records) : nullptr);
    report(slot.name, found);
  }
  return problems;
}

}  // namespace

ReadBack ReadCatalog(const fs::path& directory) {
  ReadBack back;
  const std::vector<std::string> problems = CheckCatalog(directory, &back);
  if (!problems.empty()) throw CatalogError(problems.front());
  return back;
}

std::vector<std::string> VerifyCatalog(const fs::path& directory) { return CheckCatalog(directory, nullptr); }

}  // namespace qbase
