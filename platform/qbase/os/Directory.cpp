/*
 * Keeps a directory open through a system handle, so that its files are looked up in that
 * directory even if its path comes to name another. On Windows the open handle prevents renaming,
 * and names are joined to the final path found by Open; elsewhere names are resolved relative to
 * the descriptor. Open first closes what was held and leaves the object closed when it fails.
 * Identities are read during Open on Windows and on first request elsewhere.
 */
#include "platform/qbase/os/Directory.h"

#include <utility>

#if defined(_WIN32)
#  include <windows.h>

#  include <vector>
#else
#  include <fcntl.h>
#  include <sys/stat.h>
#  include <unistd.h>

#  include <cerrno>
#  include <cstring>
#  include <string>
#endif

namespace qbase::os {

Directory::~Directory() { Close(); }

// The source is left with NoHandle, so that only one of the two objects closes the handle.
Directory::Directory(Directory&& other) noexcept
    : m_handle(std::exchange(other.m_handle, NoHandle())),
      m_identity(other.m_identity),
#if !defined(_WIN32)
      m_identityRead(other.m_identityRead),
#endif
      m_openedAs(std::move(other.m_openedAs))
#if defined(_WIN32)
      ,
      m_finalPath(std::move(other.m_finalPath))
#endif
{
}

Directory& Directory::operator=(Directory&& other) noexcept {
  // Without this test, assigning an object to itself would close its own handle.
  if (this != &other) {
    Close();
    m_handle = std::exchange(other.m_handle, NoHandle());
    m_identity = other.m_identity;
#if !defined(_WIN32)
    m_identityRead = other.m_identityRead;
#endif
    m_openedAs = std::move(other.m_openedAs);
#if defined(_WIN32)
    m_finalPath = std::move(other.m_finalPath);
#endif
  }
  return *this;
}

bool Directory::isOpen() const { return m_handle != NoHandle(); }

// Tells a path that is missing or names something else from other failures, such as denied access.
// The second case is known only by its message, so both versions of Open must report it with
// kNotADirectory unchanged.
bool NamesNoDirectory(const Status& opened) {
  return opened.kind() == StatusKind::NoSuchFile || opened.message() == kNotADirectory;
}

#if defined(_WIN32)

NativeHandle Directory::NoHandle() { return INVALID_HANDLE_VALUE; }

const FileIdentity& Directory::identity() const { return m_identity; }

namespace {

// The path that the handle's directory has now, links resolved; empty when
// the system cannot tell it.
std::wstring FinalPathOf(HANDLE h) {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetFinalPathNameByHandleW(h, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
    // When the buffer is too small, the call returns the size needed with the terminator; when it
    // fits, the length without it. With 260 characters of room, a path of 300 first returns 301,
    // the buffer grows to 302, and the second call returns 300.
    if (length == 0) return {};
    if (length < path.size()) return std::wstring(path.data(), length);
    path.resize(length + 1);
  }
}

}  // namespace

// Shared for reading and writing but not for deletion: while the handle is
// open the directory cannot be renamed or removed, so its final path keeps
// naming it. The files in it stay free to be replaced.
Status Directory::Open(const NativePath& path) {
  Close();
  // CreateFileW opens a directory only with FILE_FLAG_BACKUP_SEMANTICS. It opens plain files as
  // well, hence the attribute test below.
  HANDLE h = CreateFileW(path.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return Status::NoSuchFile("no such directory");
    return Status::Unreadable("cannot open the directory (Windows error " + std::to_string(code) + ")",
                              static_cast<int>(code));
  }
  m_handle = h;  // closed by Close() on every failure below
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileInformationByHandle(h, &info) == 0 || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    Close();
    return Status::Unreadable(kNotADirectory);
  }
  m_finalPath = FinalPathOf(h);
  if (m_finalPath.empty()) {
    // Read before Close(), whose system call may replace the error code.
    const DWORD code = GetLastError();
    Close();
    return Status::Unreadable("cannot tell the directory's path (Windows error " + std::to_string(code) + ")",
                              static_cast<int>(code));
  }
  // The two 32-bit halves form one file index: high 1 and low 2 give 0x100000002.
  m_identity = FileIdentity{info.dwVolumeSerialNumber,
                            (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
  m_openedAs = path;
  return {};
}

void Directory::Close() {
  if (isOpen()) CloseHandle(std::exchange(m_handle, NoHandle()));
  m_finalPath.clear();
}

// The directory must be open, as Close() empties the final path. A drive's root already ends in a
// backslash and gets no second one.
NativePath Directory::PathOf(const NativePath& name) const {
  if (!m_finalPath.empty() && m_finalPath.back() == L'\\') return m_finalPath + name;
  return m_finalPath + L'\\' + name;
}

NativePath Directory::PinnedPath() const { return m_finalPath; }

bool IdentityOfName(const Directory& directory, const NativePath& name, FileIdentity& identity) {
  return IdentityOfPath(directory.PathOf(name), identity);
}

#else

NativeHandle Directory::NoHandle() { return -1; }

Status Directory::Open(const NativePath& path) {
  Close();
  int fd = -1;
  // A signal can interrupt open before it finishes; that is no failure, so the call is repeated.
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // errno is saved at once, because later calls may change it.
    const int code = errno;
    if (code == ENOENT) return Status::NoSuchFile("no such directory");
    if (code == ENOTDIR) return Status::Unreadable(kNotADirectory, code);
    return Status::Unreadable("cannot open the directory: " + std::string(std::strerror(code)), code);
  }
  m_handle = fd;
  m_identityRead = false;
  m_openedAs = path;
  return {};
}

// The first successful fstat is remembered, so this const method writes members. If fstat fails,
// the flag stays false and the next call tries again.
const FileIdentity& Directory::identity() const {
  struct stat st {};
  if (!m_identityRead && isOpen() && ::fstat(m_handle, &st) == 0) {
    m_identity = FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    m_identityRead = true;
  }
  return m_identity;
}

// The identity is forgotten with the descriptor, or the next directory opened would answer with
// that of the last.
void Directory::Close() {
  if (isOpen()) ::close(std::exchange(m_handle, NoHandle()));
  m_identity = {};
  m_identityRead = false;
}

// Descriptor 7 gives "/proc/self/fd/7", which keeps leading to the held directory after a rename,
// but only in this process and while the descriptor is open.
NativePath Directory::PinnedPath() const {
#if defined(__linux__)
  const NativePath entry = "/proc/self/fd/" + std::to_string(m_handle);
  struct stat named {}, held {};
  // Only where /proc is mounted and its entry is this very directory.
  if (isOpen() && ::stat(entry.c_str(), &named) == 0 && ::fstat(m_handle, &held) == 0 &&
      named.st_dev == held.st_dev && named.st_ino == held.st_ino)
    return entry;
#endif
  // This fallback is the path as given to Open, which does not follow a rename.
  return m_openedAs;
}

// A relative name is resolved from the descriptor, whatever the directory's path is now. Flags of
// 0 follow a symbolic link to its target, and identity is left alone on failure.
bool IdentityOfName(const Directory& directory, const NativePath& name, FileIdentity& identity) {
  struct stat st {};
  if (::fstatat(directory.handle(), name.c_str(), &st, 0) != 0) return false;
  identity = FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
  return true;
}

#endif

}  // namespace qbase::os
