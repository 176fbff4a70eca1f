#include "platform/qbase/os/FileReplace.h"

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <fcntl.h>
#  include <unistd.h>

#  include <cerrno>
#  include <cstdio>
#  include <cstring>
#endif

namespace qbase::os {

#if defined(_WIN32)

namespace {

Status Failed(const char* what) {
  const DWORD code = GetLastError();
  return Status::WriteFailed(std::string(what) + " failed (Windows error " + std::to_string(code) + ")",
                             static_cast<int>(code));
}

}  // namespace

Status WriteDurableFile(const std::filesystem::path& path, format::Bytes bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return Failed("CreateFileW");
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const DWORD chunk = left > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left);
    DWORD written = 0;
    if (WriteFile(h, p, chunk, &written, nullptr) == 0 || written == 0) {
      Status failed = Failed("WriteFile");
      CloseHandle(h);
      return failed;
    }
    p += written;
    left -= written;
  }
  if (FlushFileBuffers(h) == 0) {
    Status failed = Failed("FlushFileBuffers");
    CloseHandle(h);
    return failed;
  }
  CloseHandle(h);
  return {};
}

// Windows refuses to replace a file that is open, even when every handle
// shares deletion, as readers' handles do; such a file can be renamed and
// deleted, though. So the old file moves aside (to AsideName), the
// new one takes its name, and the old one is deleted: it goes when its last
// reader closes it. Readers that find the name free in between wait for the
// new file (FileAccess.cpp).
Status MoveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to) {
  constexpr DWORD kReplace = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
  if (MoveFileExW(from.c_str(), to.c_str(), kReplace) != 0) return {};
  if (GetLastError() != ERROR_ACCESS_DENIED && GetLastError() != ERROR_SHARING_VIOLATION) return Failed("MoveFileExW");
  const std::wstring aside = AsideName(to.native(), from.filename().native());
  if (MoveFileExW(to.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH) == 0) return Failed("MoveFileExW (aside)");
  if (MoveFileExW(from.c_str(), to.c_str(), kReplace) == 0) {
    Status failed = Failed("MoveFileExW");
    MoveFileExW(aside.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH);  // the old file back in its place
    return failed;
  }
  DeleteFileW(aside.c_str());
  return {};
}

Status SyncDirectory(const std::filesystem::path&) { return {}; }

#else

namespace {

Status Failed(const char* what) {
  const int code = errno;
  return Status::WriteFailed(std::string(what) + " failed: " + std::strerror(code), code);
}

// Closes a descriptor on every path.
class Descriptor {
public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return m_fd; }

private:
  int m_fd;
};

}  // namespace

Status WriteDurableFile(const std::filesystem::path& path, format::Bytes bytes) {
  const Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (file.get() < 0) return Failed("open");
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(file.get(), p, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return Failed("write");
    p += written;
    left -= static_cast<std::size_t>(written);
  }
  if (::fsync(file.get()) != 0) return Failed("fsync");
  return {};
}

Status MoveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return Failed("rename");
  return {};
}

Status SyncDirectory(const std::filesystem::path& directory) {
  const Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return Failed("open directory");
  if (::fsync(dir.get()) != 0) return Failed("fsync directory");
  return {};
}

#endif

}  // namespace qbase::os
