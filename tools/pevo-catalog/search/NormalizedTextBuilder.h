#pragma once
// Assembles a normalized search text (SearchNormalization.h) character by
// character: word characters are appended, and any run of separators
// between two words becomes one space.

#include <string>
#include <string_view>
#include <utility>

namespace pevo::catalog::search {

class NormalizedTextBuilder {
public:
  // Appends the UTF-8 of one character of a word.
  void AppendWordCharacter(std::string_view utf8) {
    if (m_separated && !m_text.empty()) m_text += ' ';
    m_separated = false;
    m_text += utf8;
  }

  // Ends the current word, if any.
  void Separate() { m_separated = true; }

  // Appends an ASCII character (below 0x80) folded as Unicode folds it:
  // letters lowered, letters and digits kept, every other character a
  // separator.
  void AppendAscii(char character) {
    if (character >= 'A' && character <= 'Z') character = static_cast<char>(character - 'A' + 'a');
    if ((character >= 'a' && character <= 'z') || (character >= '0' && character <= '9')) {
      AppendWordCharacter(std::string_view(&character, 1));
    } else {
      Separate();
    }
  }

  // The text built so far; the builder is left empty.
  std::string Take() {
    m_separated = false;
    return std::exchange(m_text, std::string());
  }

private:
  std::string m_text;
  bool m_separated = false;
};

}  // namespace pevo::catalog::search
