#pragma once
// The console in UTF-8: arguments as UTF-8 texts and UTF-8 output, on
// Windows as elsewhere.

#include <string>
#include <vector>

namespace pevo::catalog {

// The program's arguments as UTF-8 (on Windows taken from the wide command
// line, since argv holds them in the narrow code page).
class Utf8Arguments {
public:
  Utf8Arguments(int argc, char** argv);

  int Count() const { return static_cast<int>(m_pointers.size()); }
  const char* const* Values() const { return m_pointers.data(); }

private:
  std::vector<std::string> m_texts;
  std::vector<const char*> m_pointers;
};

// Makes a Windows console show the UTF-8 that the tool writes; elsewhere
// nothing needs doing.
void UseUtf8Output();

}  // namespace pevo::catalog
