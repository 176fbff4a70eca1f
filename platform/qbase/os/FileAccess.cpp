#include "platform/qbase/os/FileAccess.h"

#include <utility>

#if defined(_WIN32)
#  include <windows.h>

#  include "platform/qbase/os/FileReplace.h"
#else
#  include <fcntl.h>
#  include <sys/stat.h>
#  include <unistd.h>

#  include <cerrno>
#  include <cstring>
#endif

#include "platform/dral/StringUtil.h"
#include "platform/qbase/os/Directory.h"
#include "platform/qbase/os/FaultSeam.h"

namespace qbase::os {

ReadOnlyFile::~ReadOnlyFile() { Close(); }

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : m_handle(std::exchange(other.m_handle, kNoHandle())),
      m_size(other.m_size),
      m_identity(other.m_identity),
      m_modifiedAt(other.m_modifiedAt) {}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
  if (this != &other) {
    Close();
    m_handle = std::exchange(other.m_handle, kNoHandle());
    m_size = other.m_size;
    m_identity = other.m_identity;
    m_modifiedAt = other.m_modifiedAt;
  }
  return *this;
}

bool ReadOnlyFile::isOpen() const { return m_handle != kNoHandle(); }

#if defined(_WIN32)

namespace {

FileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info) {
  return FileIdentity{info.dwVolumeSerialNumber,
                      (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

// Shared with every other access, deletion included, so that a publish can
// replace a file that readers hold open.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

NativeHandle ReadOnlyFile::kNoHandle() { return INVALID_HANDLE_VALUE; }

NativePath NativePathOf(const std::wstring& wide) { return wide; }

std::string MessagePathOf(const NativePath& path) { return dral::StringUtil::ToUtf8(path); }

bool IdentityOfPath(const NativePath& path, FileIdentity& identity) {
  HANDLE h = CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  const bool ok = GetFileInformationByHandle(h, &info) != 0;
  CloseHandle(h);
  if (ok) identity = IdentityOf(info);
  return ok;
}

namespace {

// A publish that replaces a file which readers hold open moves the old file
// aside before the new one takes its name (FileReplace.cpp).
bool BeingReplaced(const NativePath& path) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(AsideNamePattern(path).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

HANDLE OpenOnce(const NativePath& path) {
  return CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Opens for reading; a file missing because it is being replaced is waited
// for, a little while at most.
HANDLE OpenForReading(const NativePath& path) {
  constexpr ULONGLONG kReplacementWaitMs = 1000;
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    HANDLE h = OpenOnce(path);
    if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_NOT_FOUND) return h;
    // No old file aside: either no replacement, or one that finished since
    // the open failed, whose new file is in place now.
    if (!BeingReplaced(path)) return OpenOnce(path);
    if (GetTickCount64() - start > kReplacementWaitMs) return INVALID_HANDLE_VALUE;
    Sleep(1);
  }
}

}  // namespace

// A directory cannot be opened as a file (access denied) and a device or
// pipe opens as another type than disk: both are refused as not regular
// files. A pipe whose server has no free instance fails at once.
Status ReadOnlyFile::Open(const NativePath& path) {
  Close();
  HANDLE h = OpenForReading(path);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return Status::NoSuchFile("no such file");
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      return Status::Unreadable("not a regular file but a directory", static_cast<int>(code));
    return Status::Unreadable("cannot open (Windows error " + std::to_string(code) + ")", static_cast<int>(code));
  }
  m_handle = h;  // closed by Close() on every failure below
  if (GetFileType(h) != FILE_TYPE_DISK) {
    Close();
    return Status::Unreadable("not a regular file but a device or pipe");
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileInformationByHandle(h, &info) == 0 || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    const DWORD code = GetLastError();
    Close();
    return Status::Unreadable("not a regular file", static_cast<int>(code));
  }
  m_size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  m_identity = IdentityOf(info);
  // 100-nanosecond ticks since 1601-01-01.
  const std::uint64_t ticks =
      (static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime;
  m_modifiedAt = static_cast<std::int64_t>(ticks / 10000000u) - 11644473600;
  return {};
}

Status ReadOnlyFile::OpenIn(const Directory& directory, const NativePath& name) {
  return Open(directory.PathOf(name));
}

void ReadOnlyFile::Close() {
  if (isOpen()) CloseHandle(std::exchange(m_handle, kNoHandle()));
}

bool ReadOnlyFile::ReadAt(std::uint64_t offset, std::size_t count, std::uint8_t* out) const {
  if (InjectedFault(FaultPoint::Read) != 0) return false;
  while (count > 0) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    const DWORD chunk = count > 0x40000000u ? 0x40000000u : static_cast<DWORD>(count);
    DWORD got = 0;
    if (ReadFile(m_handle, out, chunk, &got, &at) == 0 || got == 0) return false;
    offset += got;
    out += got;
    count -= got;
  }
  return true;
}

#else

namespace {

FileIdentity IdentityOf(const struct stat& st) {
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// What a path holds when it is not a regular file, for messages.
const char* KindOfNonRegular(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "another kind of file";
}

// Clears O_NONBLOCK, for the rare file system whose reads of a regular file
// honour it; false when that fails.
bool MakeReadsBlock(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && (flags & O_NONBLOCK) != 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// Unreadable, with the system's text for the error after `what`.
Status UnreadableBecause(const char* what, int code) {
  return Status::Unreadable(what + std::string(std::strerror(code)), code);
}

}  // namespace

NativeHandle ReadOnlyFile::kNoHandle() { return -1; }

NativePath NativePathOf(const std::wstring& wide) { return dral::StringUtil::PathBytesFromWide(wide); }

std::string MessagePathOf(const NativePath& path) { return path; }

bool IdentityOfPath(const NativePath& path, FileIdentity& identity) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  identity = IdentityOf(st);
  return true;
}

// O_NONBLOCK makes opening a FIFO or a device return at once instead of
// waiting for a writer; what is opened is then refused unless it is a
// regular file. The flag stays set: reads of a regular file never wait for
// data, so it changes nothing for them, and clearing it took two system
// calls per open. A file system that still answers EAGAIN gets blocking
// reads then (ReadAt).
Status ReadOnlyFile::Open(const NativePath& path) { return OpenAt(AT_FDCWD, path); }

Status ReadOnlyFile::OpenIn(const Directory& directory, const NativePath& name) {
  return OpenAt(directory.handle(), name);
}

Status ReadOnlyFile::OpenAt(NativeHandle directory, const NativePath& path) {
  Close();
  int fd = -1;
  do {
    fd = ::openat(directory, path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int code = errno;
    if (code == ENOENT || code == ENOTDIR) return Status::NoSuchFile("no such file");
    return UnreadableBecause("cannot open: ", code);
  }
  m_handle = fd;  // closed by Close() on every failure below
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int code = errno;
    Close();
    return UnreadableBecause("cannot read its status: ", code);
  }
  if (!S_ISREG(st.st_mode)) {
    Close();
    return Status::Unreadable(std::string("not a regular file but ") + KindOfNonRegular(st.st_mode));
  }
  m_size = static_cast<std::uint64_t>(st.st_size);
  m_identity = IdentityOf(st);
  m_modifiedAt = static_cast<std::int64_t>(st.st_mtime);
  return {};
}

void ReadOnlyFile::Close() {
  if (isOpen()) ::close(std::exchange(m_handle, kNoHandle()));
}

bool ReadOnlyFile::ReadAt(std::uint64_t offset, std::size_t count, std::uint8_t* out) const {
  if (InjectedFault(FaultPoint::Read) != 0) return false;
  while (count > 0) {
    const ssize_t got = ::pread(m_handle, out, count, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!MakeReadsBlock(m_handle)) return false;
      continue;
    }
    if (got <= 0) return false;
    offset += static_cast<std::uint64_t>(got);
    out += got;
    count -= static_cast<std::size_t>(got);
  }
  return true;
}

#endif

}  // namespace qbase::os
