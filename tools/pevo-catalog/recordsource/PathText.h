#pragma once
// Paths to and from the UTF-8 and wide texts of messages, arguments and the
// library's settings (std::filesystem::path::string() and the narrow
// constructor would use the narrow code page on Windows).

#include <filesystem>
#include <string>

#include "platform/dral/StringUtil.h"

namespace pevo::catalog {

inline std::string PathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

inline std::filesystem::path PathFromUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::filesystem::path PathFromWide(const std::wstring& text) {
#if defined(_WIN32)
  return std::filesystem::path(text);
#else
  return std::filesystem::path(dral::StringUtil::PathBytesFromWide(text));
#endif
}

// The wide text of a path, as the library's settings take it.
inline std::wstring WideFromPath(const std::filesystem::path& path) {
#if defined(_WIN32)
  return path.wstring();
#else
  return dral::StringUtil::WideFromPathBytes(path.native());
#endif
}

}  // namespace pevo::catalog
