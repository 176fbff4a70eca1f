#include "bench/queries/IoFloor.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <system_error>

namespace pevo::bench {

namespace {

[[noreturn]] void Fail(const char* call, const std::string& path) {
  throw std::system_error(errno, std::generic_category(), std::string(call) + " " + path);
}

// One file opened, locked for reading and mapped, for as long as it lives.
class OpenMapping {
public:
  OpenMapping(const std::string& path, std::size_t size, bool locked) : m_size(size) {
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) Fail("open", path);
    if (locked && ::flock(m_fd, LOCK_SH) != 0) {
      ::close(m_fd);
      Fail("flock", path);
    }
    m_address = ::mmap(nullptr, m_size, PROT_READ, MAP_SHARED, m_fd, 0);
    if (m_address == MAP_FAILED) {
      ::close(m_fd);
      Fail("mmap", path);
    }
  }
  ~OpenMapping() {
    ::munmap(m_address, m_size);
    ::close(m_fd);
  }
  OpenMapping(const OpenMapping&) = delete;
  OpenMapping& operator=(const OpenMapping&) = delete;

private:
  int m_fd = -1;
  void* m_address = nullptr;
  std::size_t m_size;
};

}  // namespace

IoFloor::IoFloor(const std::vector<FileUse>& files) {
  if (files.size() > kMaxFiles) throw std::system_error(std::make_error_code(std::errc::argument_list_too_long));
  for (const auto& file : files)
    m_files.push_back({file.path.string(), std::filesystem::file_size(file.path), file.locked});
}

void IoFloor::Run() const {
  // Destroyed in reverse order of the array: the last file opened is closed
  // first. Closing releases the lock.
  std::array<std::optional<OpenMapping>, kMaxFiles> open;
  for (std::size_t i = 0; i < m_files.size(); ++i) open[i].emplace(m_files[i].path, m_files[i].size, m_files[i].locked);
}

}  // namespace pevo::bench
