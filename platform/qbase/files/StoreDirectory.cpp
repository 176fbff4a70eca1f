#include "platform/qbase/files/StoreDirectory.h"

#include "platform/qbase/os/FileLock.h"

namespace qbase {

StoreDirectory::StoreDirectory(const std::filesystem::path& path) : m_path(path) {
  // An empty path is the working directory, as it is when files are named under it.
  Status opened = m_directory.Open(path.empty() ? std::filesystem::path(".").native() : path.native());
  if (opened.ok()) return;
  m_status = os::NamesNoDirectory(opened) ? Status::NoSuchFile("no such file") : std::move(opened);
}

std::filesystem::path StoreDirectory::PinnedPath() const {
  return m_status.ok() ? std::filesystem::path(m_directory.PinnedPath()) : m_path;
}

Status StoreDirectory::OpenFile(const std::filesystem::path& name, os::ReadOnlyFile& file) const {
  if (!m_status.ok()) return m_status;
  return file.OpenIn(m_directory, name.native());
}

Status StoreDirectory::OpenLockedDictionary(const std::filesystem::path& name, os::ReadOnlyFile& file) const {
  constexpr int kMaxAttempts = 8;
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    if (Status opened = OpenFile(name, file); !opened.ok()) return opened;
    if (!os::AcquireLock(file.handle(), os::LockMode::Shared)) return Status::Unreadable("cannot take the shared lock");
    // A name that is gone now leaves the file opened, which is read whole.
    os::FileIdentity now;
    if (!os::IdentityOfName(m_directory, name.native(), now) || now == file.identity()) return {};
    file.Close();
  }
  return Status::Busy("publishes kept replacing the catalogue while it was opened");
}

}  // namespace qbase
