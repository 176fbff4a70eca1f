#include "platform/qbase/os/DirectoryEntries.h"

#include <filesystem>

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <dirent.h>
#  include <fcntl.h>
#  include <sys/stat.h>
#  include <unistd.h>

#  include <cerrno>
#endif

namespace qbase::os {

std::string MessagePathOf(const Directory& directory, const NativePath& name) {
  return MessagePathOf((std::filesystem::path(directory.openedAs()) / name).native());
}

#if defined(_WIN32)

std::vector<NativePath> RegularFileNames(const Directory& directory) {
  std::vector<NativePath> names;
  WIN32_FIND_DATAW found;
  HANDLE search =
      FindFirstFileExW(directory.PathOf(L"*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.emplace_back(found.cFileName);
  } while (FindNextFileW(search, &found) != 0);
  FindClose(search);
  return names;
}

#else

namespace {

// Closes a directory stream on every path.
class Stream {
public:
  explicit Stream(DIR* stream) : m_stream(stream) {}
  ~Stream() {
    if (m_stream != nullptr) ::closedir(m_stream);
  }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  DIR* get() const { return m_stream; }

private:
  DIR* m_stream;
};

bool IsRegular(int directory, const dirent& entry) {
  if (entry.d_type == DT_REG) return true;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
  struct stat st {};
  return ::fstatat(directory, entry.d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// The stream reads a descriptor of its own for the held directory ("."
// opened relative to it): one with its own position, which closing the
// stream closes, while the held descriptor stays as it is.
std::vector<NativePath> RegularFileNames(const Directory& directory) {
  std::vector<NativePath> names;
  int fd = -1;
  do {
    fd = ::openat(directory.handle(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return names;
  const Stream stream(::fdopendir(fd));
  if (stream.get() == nullptr) {
    ::close(fd);
    return names;
  }
  while (const dirent* entry = ::readdir(stream.get()))
    if (IsRegular(directory.handle(), *entry)) names.emplace_back(entry->d_name);
  return names;
}

#endif

}  // namespace qbase::os
