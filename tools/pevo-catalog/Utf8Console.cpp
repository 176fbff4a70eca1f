#include "tools/pevo-catalog/Utf8Console.h"

#if defined(_WIN32)
// <windows.h> first: the headers of its parts build on it.
#  include <windows.h>
// shellapi.h needs windows.h first.
#  include <shellapi.h>

#  include <fcntl.h>
#  include <io.h>

#  include <cstdio>

#  include <memory>

#  include "platform/dral/StringUtil.h"
#endif

namespace pevo::catalog {

#if defined(_WIN32)

namespace {

struct LocalFreeDeleter {
  void operator()(LPWSTR* block) const { LocalFree(block); }
};

}  // namespace

Utf8Arguments::Utf8Arguments(int argc, char** argv) {
  int count = 0;
  const std::unique_ptr<LPWSTR, LocalFreeDeleter> wide(CommandLineToArgvW(GetCommandLineW(), &count));
  if (wide) {
    for (int i = 0; i < count; ++i) m_texts.push_back(dral::StringUtil::ToUtf8(wide.get()[i]));
  } else {
    m_texts.assign(argv, argv + argc);
  }
  for (const std::string& text : m_texts) m_pointers.push_back(text.c_str());
}

// Output bytes go out as written: lines end in LF as on every platform, so
// that JSON answers are the same bytes on Windows and elsewhere.
void UseUtf8Output() {
  SetConsoleOutputCP(CP_UTF8);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

#else

Utf8Arguments::Utf8Arguments(int argc, char** argv) : m_texts(argv, argv + argc) {
  for (const std::string& text : m_texts) m_pointers.push_back(text.c_str());
}

void UseUtf8Output() {}

#endif

}  // namespace pevo::catalog
