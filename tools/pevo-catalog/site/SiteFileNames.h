#pragma once
// The names of a site's page files, made from catalogue ids and codes. A
// name is a stem of ASCII lower-case letters, digits and dashes: it has no
// separator, no dot, nothing a file system reserves (CON, NUL, COM1, ...
// never stand alone, since every stem ends in a hash), and it differs from
// every other name of the site even on a file system that ignores case. So
// a file named after any text stays inside the site's directory.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

namespace pevo::catalog::site {

// The 64-bit FNV-1a hash of `text`.
std::uint64_t TextHash(std::string_view text);

// The stem for `key`: up to 32 ASCII letters and digits of `readable` (of
// `key` itself when that is empty), lower-cased and each run of other bytes
// written as one dash, then a dash and the 16 hex digits of TextHash(key).
// Equal keys give equal stems.
std::string FileStem(std::string_view key, std::string_view readable = {});

// Hands out stems that are unique within one site: the stem of the key,
// with "-2", "-3", ... appended when an earlier key was given the same one
// (which takes a hash collision, or a key given twice).
class FileStems {
public:
  // The stem for `key` (FileStem), never one given before by this object.
  std::string Assign(std::string_view key, std::string_view readable = {});

private:
  std::unordered_set<std::string> m_given;
};

}  // namespace pevo::catalog::site
