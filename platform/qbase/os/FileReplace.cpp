#include "platform/qbase/os/FileReplace.h"

#include <cerrno>
#include <cstdio>
#include <thread>
#include <utility>
#include <vector>

#include "platform/qbase/os/FaultSeam.h"
#include "platform/qbase/os/FileLock.h"

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <fcntl.h>
#  include <sys/stat.h>
#  include <unistd.h>

#  include <cstring>
#endif

namespace qbase::os {

HeldFile::HeldFile(HeldFile&& other) noexcept : m_handle(std::exchange(other.m_handle, NoHandle())) {}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept {
  if (this != &other) {
    Close();
    m_handle = std::exchange(other.m_handle, NoHandle());
  }
  return *this;
}

std::string GenerationText(std::uint64_t generation) {
  char text[kGenerationDigits + 1];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(generation));
  return text;
}

NativePath GenerationName(const NativePath& path, std::uint64_t generation) {
  const std::string digits = GenerationText(generation);
  return path + NativePath::value_type('.') + NativePath(digits.begin(), digits.end());
}

// Whether a failure to create a file new means that the name is taken.
bool IsExisting(const Status& failure);

// Creates the file new and locks it exclusively. The clean-up of another
// publish (files::RemoveDeadTemporaries) may take the lock of a new file in
// the instant between its creation and its locking, and remove it: then it
// is created again, a few times at most, while the name is still taken
// only by the file being removed.
Status CreateLocked(const Directory& directory, const NativePath& name, HeldFile& held) {
  constexpr int kAttempts = 8;
  for (int attempt = 1;; ++attempt) {
    const Status created = held.CreateNew(directory, name);
    if (created.ok() && TryLock(held.m_handle, LockMode::Exclusive) && held.IsNamed(directory, name)) return {};
    held.Close();
    if (!created.ok() && (attempt == 1 || !IsExisting(created))) return created;
    if (attempt == kAttempts)
      return Status::WriteFailed("another process took or removed the new file each time it was created");
    std::this_thread::yield();
  }
}

namespace {

// A file system without hard links: the file's bytes under the new name.
Status CopyWhole(const Directory& directory, const NativePath& existing, const NativePath& name) {
  ReadOnlyFile file;
  if (Status opened = file.OpenIn(directory, existing); !opened.ok())
    return Status::WriteFailed("copying: " + opened.message(), opened.systemError());
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.size()));
  if (!file.ReadAt(0, bytes.size(), bytes.data())) return Status::WriteFailed("copying: cannot read the file");
  HeldFile copy;
  return WriteDurableFile(directory, name, bytes, copy);
}

}  // namespace

#if defined(_WIN32)

namespace {

Status Failed(const char* what) {
  const DWORD code = GetLastError();
  return Status::WriteFailed(std::string(what) + " failed (Windows error " + std::to_string(code) + ")",
                             static_cast<int>(code));
}

// Whether the seam fails the call at point; if so, the Windows error it
// stands for is the thread's last error.
bool Injected(FaultPoint point) {
  const int error = InjectedFault(point);
  if (error == 0) return false;
  SetLastError(error == ENOSPC  ? ERROR_DISK_FULL
               : error == EXDEV ? ERROR_NOT_SAME_DEVICE
               : error == EPERM ? ERROR_NOT_SUPPORTED  // as where there are no hard links
                                : ERROR_WRITE_FAULT);
  return true;
}

}  // namespace

NativeHandle HeldFile::NoHandle() { return INVALID_HANDLE_VALUE; }

void HeldFile::Close() {
  if (m_handle != NoHandle()) CloseHandle(std::exchange(m_handle, NoHandle()));
}

Status HeldFile::CreateNew(const Directory& directory, const NativePath& name) {
  Close();
  if (Injected(FaultPoint::Write)) return Failed("CreateFileW");
  HANDLE h = CreateFileW(directory.PathOf(name).c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return Failed("CreateFileW");
  m_handle = h;
  return {};
}

bool HeldFile::IsNamed(const Directory& directory, const NativePath& name) const {
  BY_HANDLE_FILE_INFORMATION info;
  FileIdentity named;
  return GetFileInformationByHandle(m_handle, &info) != 0 && IdentityOfName(directory, name, named) &&
         named == FileIdentity{info.dwVolumeSerialNumber,
                               (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

bool IsExisting(const Status& failure) {
  // A name whose removal waits for a handle to close refuses access.
  return failure.systemError() == ERROR_FILE_EXISTS || failure.systemError() == ERROR_ACCESS_DENIED;
}

Status WriteDurableFile(const Directory& directory, const NativePath& name, format::Bytes bytes, HeldFile& held) {
  if (Status created = CreateLocked(directory, name, held); !created.ok()) return created;
  HANDLE h = held.m_handle;
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const DWORD chunk = left > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left);
    DWORD written = 0;
    if (Injected(FaultPoint::Write) || WriteFile(h, p, chunk, &written, nullptr) == 0 || written == 0)
      return Failed("WriteFile");
    p += written;
    left -= written;
  }
  if (Injected(FaultPoint::Sync) || FlushFileBuffers(h) == 0) return Failed("FlushFileBuffers");
  return {};
}

// Windows refuses to replace a file that is open, even when every handle
// shares deletion, as readers' handles do; such a file can be renamed and
// deleted, though. So the old file moves aside (to AsideName), the
// new one takes its name, and the old one is deleted: it goes when its last
// reader closes it. Readers that find the name free in between wait for the
// new file (FileAccess.cpp).
Status MoveIntoPlace(const Directory& directory, const NativePath& from, const NativePath& to) {
  constexpr DWORD kReplace = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
  if (Injected(FaultPoint::Rename)) return Failed("MoveFileExW");
  const NativePath fromPath = directory.PathOf(from);
  const NativePath toPath = directory.PathOf(to);
  if (MoveFileExW(fromPath.c_str(), toPath.c_str(), kReplace) != 0) return {};
  if (GetLastError() != ERROR_ACCESS_DENIED && GetLastError() != ERROR_SHARING_VIOLATION) return Failed("MoveFileExW");
  const std::wstring aside = AsideName(toPath, from);
  if (MoveFileExW(toPath.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH) == 0) return Failed("MoveFileExW (aside)");
  if (MoveFileExW(fromPath.c_str(), toPath.c_str(), kReplace) == 0) {
    Status failed = Failed("MoveFileExW");
    MoveFileExW(aside.c_str(), toPath.c_str(), MOVEFILE_WRITE_THROUGH);  // the old file back in its place
    return failed;
  }
  DeleteFileW(aside.c_str());
  return {};
}

Status LinkOrCopyFile(const Directory& directory, const NativePath& existing, const NativePath& name) {
  if (!Injected(FaultPoint::Link) &&
      CreateHardLinkW(directory.PathOf(name).c_str(), directory.PathOf(existing).c_str(), nullptr) != 0)
    return {};
  const DWORD code = GetLastError();
  if (code != ERROR_INVALID_FUNCTION && code != ERROR_NOT_SUPPORTED) return Failed("CreateHardLinkW");
  return CopyWhole(directory, existing, name);
}

Status RemoveFile(const Directory& directory, const NativePath& name) {
  if (Injected(FaultPoint::Unlink)) return Failed("DeleteFileW");
  if (DeleteFileW(directory.PathOf(name).c_str()) != 0) return {};
  if (GetLastError() == ERROR_FILE_NOT_FOUND) return Status::NoSuchFile("no such file");
  return Failed("DeleteFileW");
}

Status SyncDirectory(const Directory&) {
  if (Injected(FaultPoint::Sync)) return Failed("flushing the directory");
  return {};
}

#else

namespace {

Status Failed(const char* what) {
  const int code = errno;
  return Status::WriteFailed(std::string(what) + " failed: " + std::strerror(code), code);
}

// Whether the seam fails the call at point; if so, errno is its error.
bool Injected(FaultPoint point) {
  const int error = InjectedFault(point);
  if (error == 0) return false;
  errno = error;
  return true;
}

}  // namespace

NativeHandle HeldFile::NoHandle() { return -1; }

void HeldFile::Close() {
  if (m_handle != NoHandle()) ::close(std::exchange(m_handle, NoHandle()));
}

Status HeldFile::CreateNew(const Directory& directory, const NativePath& name) {
  Close();
  if (Injected(FaultPoint::Write)) return Failed("openat");
  int fd = -1;
  do {
    fd = ::openat(directory.handle(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return Failed("openat");
  m_handle = fd;
  return {};
}

bool HeldFile::IsNamed(const Directory& directory, const NativePath& name) const {
  struct stat st {};
  FileIdentity named;
  return ::fstat(m_handle, &st) == 0 && IdentityOfName(directory, name, named) &&
         named == FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

bool IsExisting(const Status& failure) { return failure.systemError() == EEXIST; }

Status WriteDurableFile(const Directory& directory, const NativePath& name, format::Bytes bytes, HeldFile& held) {
  if (Status created = CreateLocked(directory, name, held); !created.ok()) return created;
  const int fd = held.m_handle;
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    if (Injected(FaultPoint::Write)) return Failed("write");
    const ssize_t written = ::write(fd, p, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return Failed("write");
    p += written;
    left -= static_cast<std::size_t>(written);
  }
  if (Injected(FaultPoint::Sync) || ::fsync(fd) != 0) return Failed("fsync");
  return {};
}

Status MoveIntoPlace(const Directory& directory, const NativePath& from, const NativePath& to) {
  const int dir = directory.handle();
  if (Injected(FaultPoint::Rename) || ::renameat(dir, from.c_str(), dir, to.c_str()) != 0) return Failed("renameat");
  return {};
}

Status LinkOrCopyFile(const Directory& directory, const NativePath& existing, const NativePath& name) {
  const int dir = directory.handle();
  if (!Injected(FaultPoint::Link) && ::linkat(dir, existing.c_str(), dir, name.c_str(), 0) == 0) return {};
  if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) return Failed("linkat");
  return CopyWhole(directory, existing, name);
}

Status RemoveFile(const Directory& directory, const NativePath& name) {
  if (Injected(FaultPoint::Unlink)) return Failed("unlinkat");
  if (::unlinkat(directory.handle(), name.c_str(), 0) == 0) return {};
  if (errno == ENOENT) return Status::NoSuchFile("no such file");
  return Failed("unlinkat");
}

Status SyncDirectory(const Directory& directory) {
  if (Injected(FaultPoint::Sync) || ::fsync(directory.handle()) != 0) return Failed("fsync directory");
  return {};
}

#endif

}  // namespace qbase::os
