#include "platform/qbase/files/StaleTemporaries.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace qbase::files {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kGenerationDigits = 16;
constexpr std::string_view kTemporaryEnd = ".tmp";

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Whether name is one of the store's file names followed by a temporary
// suffix.
bool IsStoreTemporary(std::string_view name, const StoreFiles& files) {
  const std::size_t suffixSize = 1 + kGenerationDigits + kTemporaryEnd.size();
  if (name.size() <= suffixSize || !name.ends_with(kTemporaryEnd)) return false;
  const std::string_view base = name.substr(0, name.size() - suffixSize);
  const std::string_view suffix = name.substr(base.size());
  if (suffix[0] != '.' || !std::all_of(suffix.begin() + 1, suffix.begin() + 1 + kGenerationDigits, IsHexDigit))
    return false;
  return base == files.dictionary || std::ranges::find(files.data, base) != files.data.end();
}

// The file name as 8-bit text when it is all ASCII; empty otherwise. A
// store's own names are ASCII (they come from the builder), so nothing else
// can be one of its temporaries. Never converts through a code page.
std::string AsciiFileName(const fs::path& path) {
  const fs::path fileName = path.filename();
  std::string name;
  for (const fs::path::value_type c : fileName.native()) {
    const auto unit = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<fs::path::value_type>>(c));
    if (unit == 0 || unit >= 0x80) return {};
    name.push_back(static_cast<char>(unit));
  }
  return name;
}

}  // namespace

std::string TemporarySuffix(std::uint64_t generation) {
  char text[kGenerationDigits + 1];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(generation));
  return "." + std::string(text) + std::string(kTemporaryEnd);
}

void RemoveStaleTemporaries(const fs::path& directory, const StoreFiles& files) {
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    if (!it->is_regular_file(entryError) || !IsStoreTemporary(AsciiFileName(it->path()), files)) continue;
    const auto written = it->last_write_time(entryError);
    if (!entryError && now - written > kStaleTemporaryAge) fs::remove(it->path(), entryError);
  }
}

}  // namespace qbase::files
