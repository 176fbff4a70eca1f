// Preloaded into pevo-catalog by the tool's publish tests (Linux), to make
// one system call of its publish misbehave, as PEVO_TEST_PUBLISH_FAULT
// says:
//   directory-flush  fsync of a directory fails with EIO once a dictionary
//                    (NAME.ddq) has been renamed into place;
//   terminate        the first rename first sends the process SIGTERM;
//   head-read        every read of Category.qpd fails with EIO, and so does
//                    the second rename;
//   generation-names removing a generation name (NAME.qpd.<16 hex digits>)
//                    fails with EIO.
// The publish works inside its directory's descriptor, so renames and
// removals are renameat and unlinkat. Every other call goes to the C
// library.

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool g_dictionaryPlaced = false;

bool FaultIs(const char* name) {
  const char* fault = std::getenv("PEVO_TEST_PUBLISH_FAULT");
  return fault != nullptr && std::strcmp(fault, name) == 0;
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool EndsWith(const char* text, const char* end) {
  const std::size_t length = std::strlen(text);
  const std::size_t endLength = std::strlen(end);
  return length >= endLength && std::strcmp(text + length - endLength, end) == 0;
}

// Whether fd is open on a file named Category.qpd.
bool IsCategoryData(int fd) {
  char target[4096] = {};
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
  return length > 0 && EndsWith(target, "/Category.qpd");
}

// Whether path names a generation name: ".qpd." and 16 hex digits at its end.
bool IsGenerationName(const char* path) {
  const std::size_t length = std::strlen(path);
  constexpr std::size_t kDigits = 16;
  if (length < kDigits + 5 || std::strncmp(path + length - kDigits - 5, ".qpd.", 5) != 0) return false;
  for (std::size_t i = length - kDigits; i < length; ++i)
    if (std::strchr("0123456789abcdef", path[i]) == nullptr) return false;
  return true;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) ssize_t pread(int fd, void* out, size_t count, off_t offset) {
  if (FaultIs("head-read") && IsCategoryData(fd)) {
    errno = EIO;
    return -1;
  }
  return Next<ssize_t (*)(int, void*, size_t, off_t)>("pread")(fd, out, count, offset);
}

extern "C" __attribute__((visibility("default"))) int unlinkat(int directory, const char* path, int flags) {
  if (FaultIs("generation-names") && IsGenerationName(path)) {
    errno = EIO;
    return -1;
  }
  return Next<int (*)(int, const char*, int)>("unlinkat")(directory, path, flags);
}

extern "C" __attribute__((visibility("default"))) int fsync(int fd) {
  struct stat st {};
  if (FaultIs("directory-flush") && g_dictionaryPlaced && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = EIO;
    return -1;
  }
  return Next<int (*)(int)>("fsync")(fd);
}

extern "C" __attribute__((visibility("default"))) int renameat(int fromDirectory, const char* from, int toDirectory,
                                                               const char* to) {
  static bool sent = false;
  static int renames = 0;
  if (FaultIs("terminate") && !sent) {
    sent = true;
    std::raise(SIGTERM);
  }
  if (FaultIs("head-read") && ++renames == 2) {
    errno = EIO;
    return -1;
  }
  const int renamed =
      Next<int (*)(int, const char*, int, const char*)>("renameat")(fromDirectory, from, toDirectory, to);
  const std::size_t length = std::strlen(to);
  if (renamed == 0 && length > 4 && std::strcmp(to + length - 4, ".ddq") == 0) g_dictionaryPlaced = true;
  return renamed;
}
