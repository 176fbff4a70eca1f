// ReadStore and VerifyStore: a store directory read whole.

#include "platform/qbase/files/ReadStore.h"

#include <optional>

#include "platform/qbase/files/FileCheck.h"
#include "platform/qbase/files/VerifyStore.h"
#include "platform/qbase/os/FileAccess.h"

namespace qbase {
namespace {

namespace fs = std::filesystem;

// A file's whole content. The message of a failure is the one the
// verifier reports for a file it cannot check.
Status ReadWhole(const fs::path& path, std::vector<std::uint8_t>& bytes) {
  os::ReadOnlyFile file;
  if (Status opened = file.Open(path.native()); !opened.ok())
    return {opened.kind(), "missing or unreadable", opened.systemError()};
  bytes.resize(static_cast<std::size_t>(file.size()));
  if (!file.ReadAt(0, bytes.size(), bytes.data())) return Status::Unreadable("missing or unreadable");
  return {};
}

// Checks every file of the directory; each problem is prefixed with its
// file's name. back, when not null, receives the dictionary and records.
std::vector<Status> CheckStore(const fs::path& directory, const StoreFiles& files, ReadBack* back) {
  std::vector<Status> problems;
  const auto report = [&](const std::string& name, std::vector<Status>& found) {
    for (const Status& p : found) problems.push_back(p.Prefixed(name + ": "));
  };
  std::vector<std::uint8_t> bytes;
  std::optional<format::DictionaryFile> dictionary;
  {
    std::vector<Status> found;
    if (Status read = ReadWhole(directory / files.dictionary, bytes); !read.ok())
      found.push_back(std::move(read));
    else
      dictionary = files::CheckDictionaryImage(bytes, found);
    report(files.dictionary, found);
  }
  if (back != nullptr) {
    if (dictionary) back->dictionary = dictionary->dictionary;
    back->content.assign(files.data.size(), {});
  }
  for (std::size_t i = 0; i < files.data.size(); ++i) {
    std::vector<Status> found;
    if (Status read = ReadWhole(directory / files.data[i], bytes); !read.ok())
      found.push_back(std::move(read));
    else
      files::CheckDataImage(bytes, dictionary ? &*dictionary : nullptr, files.data[i], found,
                            back != nullptr ? &back->content[i] : nullptr);
    report(files.data[i], found);
  }
  return problems;
}

}  // namespace

Status ReadStore(const fs::path& directory, const StoreFiles& files, ReadBack& back) {
  std::vector<Status> problems = CheckStore(directory, files, &back);
  return problems.empty() ? Status() : std::move(problems.front());
}

std::vector<Status> VerifyStore(const fs::path& directory, const StoreFiles& files) {
  return CheckStore(directory, files, nullptr);
}

}  // namespace qbase
