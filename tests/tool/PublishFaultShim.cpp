// Preloaded into pevo-catalog by the tool's publish tests (Linux), to make
// one system call of its publish misbehave, as PEVO_TEST_PUBLISH_FAULT
// says:
//   directory-flush  fsync of a directory fails with EIO once a dictionary
//                    (NAME.ddq) has been renamed into place;
//   terminate        the first rename first sends the process SIGTERM.
// Every other call goes to the C library.

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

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

}  // namespace

extern "C" __attribute__((visibility("default"))) int fsync(int fd) {
  struct stat st {};
  if (FaultIs("directory-flush") && g_dictionaryPlaced && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = EIO;
    return -1;
  }
  return Next<int (*)(int)>("fsync")(fd);
}

extern "C" __attribute__((visibility("default"))) int rename(const char* from, const char* to) {
  static bool sent = false;
  if (FaultIs("terminate") && !sent) {
    sent = true;
    std::raise(SIGTERM);
  }
  const int renamed = Next<int (*)(const char*, const char*)>("rename")(from, to);
  const std::size_t length = std::strlen(to);
  if (renamed == 0 && length > 4 && std::strcmp(to + length - 4, ".ddq") == 0) g_dictionaryPlaced = true;
  return renamed;
}
