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

bool Fail(std::string& error, const char* what) {
  error = std::string(what) + " failed (Windows error " + std::to_string(GetLastError()) + ")";
  return false;
}

}  // namespace

bool WriteDurableFile(const std::filesystem::path& path, format::Bytes bytes, std::string& error) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return Fail(error, "CreateFileW");
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const DWORD chunk = left > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left);
    DWORD written = 0;
    if (WriteFile(h, p, chunk, &written, nullptr) == 0 || written == 0) {
      CloseHandle(h);
      return Fail(error, "WriteFile");
    }
    p += written;
    left -= written;
  }
  const bool flushed = FlushFileBuffers(h) != 0;
  CloseHandle(h);
  return flushed || Fail(error, "FlushFileBuffers");
}

// Windows refuses to replace a file that is open, even when every handle
// shares deletion, as readers' handles do; such a file can be renamed and
// deleted, though. So the old file moves aside (to TO.FROM-NAME.old), the
// new one takes its name, and the old one is deleted: it goes when its last
// reader closes it. Readers that find the name free in between wait for the
// new file (FileAccess.cpp).
bool MoveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
  constexpr DWORD kReplace = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
  if (MoveFileExW(from.c_str(), to.c_str(), kReplace) != 0) return true;
  if (GetLastError() != ERROR_ACCESS_DENIED && GetLastError() != ERROR_SHARING_VIOLATION)
    return Fail(error, "MoveFileExW");
  const std::wstring aside = to.native() + L"." + from.filename().native() + L".old";
  if (MoveFileExW(to.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH) == 0) return Fail(error, "MoveFileExW (aside)");
  if (MoveFileExW(from.c_str(), to.c_str(), kReplace) == 0) {
    Fail(error, "MoveFileExW");
    MoveFileExW(aside.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH);  // the old file back in its place
    return false;
  }
  DeleteFileW(aside.c_str());
  return true;
}

bool SyncDirectory(const std::filesystem::path&, std::string&) { return true; }

#else

namespace {

bool Fail(std::string& error, const char* what) {
  error = std::string(what) + " failed: " + std::strerror(errno);
  return false;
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

bool WriteDurableFile(const std::filesystem::path& path, format::Bytes bytes, std::string& error) {
  const Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (file.get() < 0) return Fail(error, "open");
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(file.get(), p, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return Fail(error, "write");
    p += written;
    left -= static_cast<std::size_t>(written);
  }
  return ::fsync(file.get()) == 0 || Fail(error, "fsync");
}

bool MoveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
  return std::rename(from.c_str(), to.c_str()) == 0 || Fail(error, "rename");
}

bool SyncDirectory(const std::filesystem::path& directory, std::string& error) {
  const Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return Fail(error, "open directory");
  return ::fsync(dir.get()) == 0 || Fail(error, "fsync directory");
}

#endif

}  // namespace qbase::os
