#pragma once
// The zip archive of an XLSX workbook (with libzip), each part read whole
// within bounds: no part larger than kMaxXlsxPartBytes uncompressed, and no
// more than kMaxXlsxTotalBytes read from one archive, so that a small file
// that inflates without end (a zip bomb) is refused before it is inflated.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct zip;

namespace pevo::catalog::interchange {

inline constexpr std::uint64_t kMaxXlsxPartBytes = std::uint64_t{256} << 20;  // 256 MiB
inline constexpr std::uint64_t kMaxXlsxTotalBytes = std::uint64_t{1} << 30;   // 1 GiB

class XlsxArchive {
public:
  // Opens the archive at `file`, named `name` in messages. Throws
  // SourceError for a file that is missing, not a regular file or not a
  // zip archive.
  XlsxArchive(const std::filesystem::path& file, std::string name);

  // The bytes of the part `part` ("xl/workbook.xml"); none when the
  // archive has no such part. Throws SourceError for a part past the
  // bounds above, one whose size is not recorded or differs from its
  // record, and one that cannot be inflated (a damaged archive).
  std::optional<std::string> ReadPart(const std::string& part);

  const std::string& name() const { return name_; }

private:
  struct Discard {
    void operator()(zip* archive) const;
  };
  std::string name_;
  std::unique_ptr<zip, Discard> archive_;
  std::uint64_t totalRead_ = 0;
};

}  // namespace pevo::catalog::interchange
