/*
 * Fills a StoreHeads by opening each named file in turn, reading only its first bytes and handing
 * them to format::DecodeHead together with the file's real size. The dictionary goes first, then
 * the data files in list order, and the first failure ends the walk.
 */
#include "platform/qbase/files/StoreHeads.h"

#include <algorithm>

#include "platform/qbase/os/FileAccess.h"
#include "platform/qbase/os/FileReplace.h"

namespace qbase {
namespace {

Status ReadHeadOf(const StoreDirectory& directory, const std::string& name, format::FileKind kind,
                  format::FileHead& head) {
  os::ReadOnlyFile file;
  if (Status opened = directory.OpenFile(name, file); !opened.ok()) return opened;
  // A head is at most 64 + 8 * 24 = 256 bytes; a shorter file is read whole, and DecodeHead judges
  // whether it is long enough.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), format::kMaxHeadSize)));
  if (!file.ReadAt(0, bytes.size(), bytes.data())) return Status::Unreadable("cannot read its head");
  return format::DecodeHead(bytes, file.size(), kind, head);
}

// Keeps the kind and system error, so callers can still tell a missing file from a damaged one.
Status Named(const std::string& name, Status status) {
  if (status.ok()) return status;
  return {status.kind(), name + ": " + status.message(), status.systemError()};
}

}  // namespace

Status ReadStoreHeads(const StoreDirectory& directory, const StoreFiles& files, StoreHeads& heads) {
  if (Status read = ReadHeadOf(directory, files.dictionary, format::FileKind::Dictionary, heads.dictionary); !read.ok())
    return Named(files.dictionary, std::move(read));
  // Gives each data file its slot, so heads.data[i] belongs to files.data[i], and drops heads from
  // an earlier call.
  heads.data.assign(files.data.size(), {});
  for (std::size_t i = 0; i < files.data.size(); ++i) {
    if (Status read = ReadHeadOf(directory, files.data[i], format::FileKind::Data, heads.data[i]); !read.ok())
      return Named(files.data[i], std::move(read));
  }
  return {};
}

Status ReadStoreHeads(const std::filesystem::path& directory, const StoreFiles& files, StoreHeads& heads) {
  return ReadStoreHeads(StoreDirectory(directory), files, heads);
}

std::string GenerationText(std::uint64_t generation) { return os::GenerationText(generation); }

}  // namespace qbase
