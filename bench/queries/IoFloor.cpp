#include "bench/queries/IoFloor.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <system_error>

namespace pevo::bench {

namespace {

[[noreturn]] void Fail(const char* call, const std::string& path) {
  throw std::system_error(errno, std::generic_category(), std::string(call) + " " + path);
}

// The bytes of a page of the store's files.
constexpr std::size_t kPageSize = 4096;

// One file opened and locked for reading, with its first page read, for as
// long as it lives.
class OpenFile {
public:
  OpenFile(const std::string& path, std::size_t firstPage, bool locked) {
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) Fail("open", path);
    if (locked && ::flock(m_fd, LOCK_SH) != 0) {
      ::close(m_fd);
      Fail("flock", path);
    }
    std::array<std::uint8_t, kPageSize> page;
    if (::pread(m_fd, page.data(), firstPage, 0) != static_cast<ssize_t>(firstPage)) {
      ::close(m_fd);
      Fail("pread", path);
    }
  }
  ~OpenFile() { ::close(m_fd); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

private:
  int m_fd = -1;
};

}  // namespace

IoFloor::IoFloor(const std::vector<FileUse>& files) {
  if (files.size() > kMaxFiles) throw std::system_error(std::make_error_code(std::errc::argument_list_too_long));
  for (const auto& file : files)
    m_files.push_back(
        {file.path.string(),
         static_cast<std::size_t>(std::min<std::uintmax_t>(std::filesystem::file_size(file.path), kPageSize)),
         file.locked});
}

void IoFloor::Run() const {
  // Destroyed in reverse order of the array: the last file opened is closed
  // first. Closing releases the lock.
  std::array<std::optional<OpenFile>, kMaxFiles> open;
  for (std::size_t i = 0; i < m_files.size(); ++i)
    open[i].emplace(m_files[i].path, m_files[i].firstPage, m_files[i].locked);
}

}  // namespace pevo::bench
