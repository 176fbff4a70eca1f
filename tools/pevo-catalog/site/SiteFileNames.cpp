/*
 * Makes file stems from a readable part and a hash of the key. FileStem depends on its arguments
 * alone; FileStems::Assign also remembers the stems it gave and numbers repeats.
 */
#include "tools/pevo-catalog/site/SiteFileNames.h"

#include <cstddef>

namespace pevo::catalog::site {
namespace {

constexpr std::size_t kReadablePart = 32;

bool IsAsciiAlphanumeric(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

// The 64-bit FNV-1a hash. Changing it would rename the files that are named by it.
std::uint64_t TextHash(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::string FileStem(std::string_view key, std::string_view readable) {
  std::string stem;
  std::size_t letters = 0;
  // "Wall, Type 2" gives "wall-type-2-" before the 16 hash digits. Lower case suits file systems
  // that ignore case, while the hash still sees the key's own case.
  for (const char c : readable.empty() ? key : readable) {
    if (letters == kReadablePart) break;
    if (IsAsciiAlphanumeric(c)) {
      stem += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      ++letters;
    } else if (!stem.empty() && stem.back() != '-') {
      stem += '-';
    }
  }
  if (!stem.empty() && stem.back() != '-') stem += '-';
  static constexpr char kHex[] = "0123456789abcdef";
  const std::uint64_t hash = TextHash(key);
  for (int shift = 60; shift >= 0; shift -= 4) stem += kHex[(hash >> shift) & 0xF];
  return stem;
}

std::string FileStems::Assign(std::string_view key, std::string_view readable) {
  const std::string base = FileStem(key, readable);
  std::string stem = base;
  // A second equal stem gets "-2", so names depend on the order of calls.
  for (int copy = 2; !m_given.insert(stem).second; ++copy) stem = base + "-" + std::to_string(copy);
  return stem;
}

}  // namespace pevo::catalog::site
