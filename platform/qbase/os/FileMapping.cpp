/*
 * Map turns the size recorded when the file was opened into one read-only view, and the object it
 * returns owns that view until its destructor unmaps it, so spans from bytes() must not outlive
 * it.
 */
#include "platform/qbase/os/FileMapping.h"

#include <limits>

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <sys/mman.h>
#endif

namespace qbase::os {

#if defined(_WIN32)

std::unique_ptr<FileMapping> FileMapping::Map(const ReadOnlyFile& file) {
  // Neither system maps zero bytes, and with a 32-bit size_t a 5 GiB file would be cast to 1 GiB
  // below.
  if (file.size() == 0 || file.size() > std::numeric_limits<std::size_t>::max()) return nullptr;
  HANDLE mapping = CreateFileMappingW(file.handle(), nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping == nullptr) return nullptr;
  const void* address = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, static_cast<SIZE_T>(file.size()));
  CloseHandle(mapping);  // the view keeps the mapping
  if (address == nullptr) return nullptr;
  return std::unique_ptr<FileMapping>(new FileMapping(address, static_cast<std::size_t>(file.size())));
}

FileMapping::~FileMapping() { UnmapViewOfFile(m_address); }

#else

std::unique_ptr<FileMapping> FileMapping::Map(const ReadOnlyFile& file) {
  if (file.size() == 0 || file.size() > std::numeric_limits<std::size_t>::max()) return nullptr;
  const auto size = static_cast<std::size_t>(file.size());
  // The descriptor is only needed during this call; failure is MAP_FAILED, not null.
  void* address = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.handle(), 0);
  if (address == MAP_FAILED) return nullptr;
  return std::unique_ptr<FileMapping>(new FileMapping(address, size));
}

// Unlike the Windows call, munmap needs the length, so m_size must stay the size mapped.
FileMapping::~FileMapping() { munmap(const_cast<void*>(m_address), m_size); }

#endif

}  // namespace qbase::os
