/*
 * Opens a file briefly to map it whole.
 */
#include "platform/qbase/files/MappedFile.h"

namespace qbase {

std::unique_ptr<FileMapping> MapWholeFile(const std::filesystem::path& path) {
  os::ReadOnlyFile file;
  if (!file.Open(path.native()).ok()) return nullptr;
  // The returned mapping outlives file, which is destroyed here.
  return FileMapping::Map(file);
}

}  // namespace qbase
