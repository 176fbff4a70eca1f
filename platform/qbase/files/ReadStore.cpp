// ReadStore, VerifyStore and VerifyAndReadStore: a store directory read whole.

#include "platform/qbase/files/ReadStore.h"

#include <algorithm>
#include <optional>

#include "platform/qbase/files/FileCheck.h"
#include "platform/qbase/files/VerifyStore.h"
#include "platform/qbase/os/FileAccess.h"
#include "platform/qbase/os/FileReplace.h"

namespace qbase {
namespace {

namespace fs = std::filesystem;

// The whole content of an open file; writtenAt, when not null, receives
// when it was written. The message of a failure is the one the verifier
// reports for a file it cannot check.
Status ReadWhole(const os::ReadOnlyFile& file, std::vector<std::uint8_t>& bytes, std::int64_t* writtenAt = nullptr) {
  bytes.resize(static_cast<std::size_t>(file.size()));
  if (!file.ReadAt(0, bytes.size(), bytes.data())) return Status::Unreadable("missing or unreadable");
  if (writtenAt != nullptr) *writtenAt = file.modifiedAt();
  return {};
}

// An open that failed, as the verifier reports a file it cannot check.
Status CannotOpen(const Status& opened) {
  return {opened.kind(), "missing or unreadable", opened.systemError()};
}

// The same of the file named `name` in the directory.
Status ReadWhole(const StoreDirectory& directory, const fs::path& name, std::vector<std::uint8_t>& bytes) {
  os::ReadOnlyFile file;
  if (Status opened = directory.OpenFile(name, file); !opened.ok()) return CannotOpen(opened);
  return ReadWhole(file, bytes);
}

// The problems of one data file, read under `name` in the role of the
// layout's file of that name; its records are appended to records when it
// is not null and the file is bound to the dictionary.
std::vector<Status> CheckDataFile(const StoreDirectory& directory, const fs::path& name, const std::string& role,
                                  const std::optional<format::DictionaryFile>& dictionary,
                                  std::vector<std::uint8_t>& bytes, std::vector<StoreRecord>* records) {
  std::vector<Status> found;
  if (Status read = ReadWhole(directory, name, bytes); !read.ok())
    found.push_back(std::move(read));
  else
    files::CheckDataImage(bytes, dictionary ? &*dictionary : nullptr, role, found, records);
  return found;
}

// Whether a data file's problem is that it was built with another dictionary.
bool BoundElsewhere(const std::vector<Status>& found) {
  return std::ranges::any_of(found, [](const Status& s) { return s.kind() == StatusKind::OtherDictionary; });
}

// Checks every file of the directory; each problem is prefixed with its
// file's name. back, when not null, receives the dictionary and records.
// A data file served under its generation name, when that file is sound,
// is reported as Busy.
std::vector<Status> CheckStore(const StoreDirectory& directory, const StoreFiles& files, ReadBack* back) {
  std::vector<Status> problems;
  const auto report = [&](const std::string& name, std::vector<Status>& found) {
    for (const Status& p : found) problems.push_back(p.Prefixed(name + ": "));
  };
  std::vector<std::uint8_t> bytes;
  std::optional<format::DictionaryFile> dictionary;
  // Held open, and locked, until every file is read.
  os::ReadOnlyFile dictionaryFile;
  {
    std::vector<Status> found;
    Status read = directory.OpenLockedDictionary(files.dictionary, dictionaryFile);
    // Publishes that kept replacing the catalogue leave nothing to check.
    if (read.kind() == StatusKind::Busy) return {read.Prefixed(files.dictionary + ": ")};
    read = read.ok() ? ReadWhole(dictionaryFile, bytes, back != nullptr ? &back->dictionaryWrittenAt : nullptr)
                     : CannotOpen(read);
    if (!read.ok())
      found.push_back(std::move(read));
    else
      dictionary = files::CheckDictionaryImage(bytes, found);
    report(files.dictionary, found);
  }
  if (back != nullptr) {
    if (dictionary) {
      back->dictionary = dictionary->dictionary;
      back->dictionaryHead = dictionary->head;
    }
    back->content.assign(files.data.size(), {});
    back->dataHeads.assign(files.data.size(), {});
  }
  for (std::size_t i = 0; i < files.data.size(); ++i) {
    std::vector<StoreRecord>* records = back != nullptr ? &back->content[i] : nullptr;
    std::vector<Status> found = CheckDataFile(directory, files.data[i], files.data[i], dictionary, bytes, records);
    if (dictionary && BoundElsewhere(found)) {
      // Left so by a publish that did not finish: the dictionary's own data
      // file is under its generation name, which readers read instead.
      const fs::path keptAs(os::GenerationName(fs::path(files.data[i]).native(), dictionary->head.generation));
      if (CheckDataFile(directory, keptAs, files.data[i], dictionary, bytes, records).empty()) {
        found.assign(1, Status::Busy("left by a publish that did not finish: served whole as " +
                                     keptAs.filename().string() + " until the next publish completes"));
      }
    }
    // The head of the file read last: the one served, sound when nothing
    // but that is found.
    if (back != nullptr && std::ranges::all_of(found, [](const Status& s) { return s.kind() == StatusKind::Busy; }))
      (void)format::DecodeHead(bytes, bytes.size(), format::FileKind::Data, back->dataHeads[i]);
    report(files.data[i], found);
  }
  return problems;
}

}  // namespace

Status ReadStore(const StoreDirectory& directory, const StoreFiles& files, ReadBack& back) {
  std::vector<Status> problems = CheckStore(directory, files, &back);
  // Busy before any data file was read: the catalogue kept being replaced.
  if (back.content.size() != files.data.size()) return std::move(problems.front());
  // What a publish that did not finish left is served whole: read it.
  std::erase_if(problems, [](const Status& s) { return s.kind() == StatusKind::Busy; });
  return problems.empty() ? Status() : std::move(problems.front());
}

Status ReadStore(const fs::path& directory, const StoreFiles& files, ReadBack& back) {
  return ReadStore(StoreDirectory(directory), files, back);
}

std::vector<Status> VerifyAndReadStore(const StoreDirectory& directory, const StoreFiles& files, ReadBack& back) {
  return CheckStore(directory, files, &back);
}

std::vector<Status> VerifyStore(const StoreDirectory& directory, const StoreFiles& files) {
  return CheckStore(directory, files, nullptr);
}

std::vector<Status> VerifyStore(const fs::path& directory, const StoreFiles& files) {
  return VerifyStore(StoreDirectory(directory), files);
}

}  // namespace qbase
