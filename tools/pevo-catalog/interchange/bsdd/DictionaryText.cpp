/*
 * Holds a dictionary's JSON as text and parses its large arrays one item at a time, so that the
 * whole tree is never built here. The constructor strips marks, has the text checked, and then
 * lets Index record where each item of the class and property arrays stands and build a small
 * document of the other members. ForEachItem later parses those spans on demand. The spans are
 * offsets into m_text, which must therefore stay unchanged from Index until Release.
 */
#include "tools/pevo-catalog/interchange/bsdd/DictionaryText.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>

#include "tools/pevo-catalog/authoring/SourceError.h"
#include "tools/pevo-catalog/recordsource/PathText.h"
#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"
#include "tools/pevo-catalog/interchange/bsdd/BsddVocabulary.h"

namespace pevo::catalog::interchange {
namespace {

using nlohmann::json;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Steps over the tokens of a JSON text already checked whole, so that no
// step needs to judge what it finds; past the end it finds nothing ('\0')
// all the same, whatever the text.
class CheckedText {
public:
  explicit CheckedText(std::string_view text) : m_text(text) {
    if (m_text.starts_with(kByteOrderMark)) m_at = kByteOrderMark.size();  // skipped by the parser too
  }

  // Skips white space first, so a Take straight after it steps over the very character returned.
  char Peek() {
    SkipSpace();
    return At();
  }
  void Take() { ++m_at; }

  // Steps over the value that starts here; returns where it stands.
  std::pair<std::size_t, std::size_t> SkipValue() {
    SkipSpace();
    const std::size_t start = m_at;
    std::size_t depth = 0;
    do {
      if (m_at >= m_text.size()) break;
      const char c = At();
      if (c == '"') {
        SkipString();
        // In a do-while loop this jumps to the condition, so a string standing alone ends the
        // loop, while one inside brackets lets it go on. Brackets within strings are thus never
        // counted: [1,"]"] gives the span 0 to 7.
        continue;
      }
      if (c == '{' || c == '[') {
        ++depth;
      } else if (c == '}' || c == ']') {
        if (depth == 0) break;
        --depth;
      } else if (depth == 0) {
        // A number, true, false or null has no closing mark, so it runs up to the next delimiter,
        // which is left for the caller.
        while (m_at < m_text.size() && std::string_view(",}] \t\r\n").find(m_text[m_at]) == std::string_view::npos)
          ++m_at;
        break;
      }
      ++m_at;
    } while (depth > 0);
    return {start, std::min(m_at, m_text.size())};
  }

private:
  void SkipSpace() {
    while (m_at < m_text.size() && std::string_view(" \t\r\n").find(m_text[m_at]) != std::string_view::npos) ++m_at;
  }
  char At() const { return m_at < m_text.size() ? m_text[m_at] : '\0'; }
  void SkipString() {
    for (++m_at; m_at < m_text.size() && At() != '"'; ++m_at)
      if (At() == '\\') ++m_at;
    ++m_at;
  }

  std::string_view m_text;
  std::size_t m_at = 0;
};

json Parsed(const std::string& text, std::pair<std::size_t, std::size_t> span) {
  return json::parse(text.begin() + static_cast<std::ptrdiff_t>(span.first),
                     text.begin() + static_cast<std::ptrdiff_t>(span.second));
}

}  // namespace

std::vector<std::string> SkipByteOrderMarks(std::string& text) {
  std::vector<std::string> skipped;
  // The parser skips a mark at the start by itself; one at the end it refuses.
  if (text.starts_with(kByteOrderMark)) skipped.emplace_back("a byte-order mark at its start");
  const std::size_t end = text.find_last_not_of(" \t\r\n");
  // Strictly greater, so that a text holding nothing but one mark is not counted at both its start
  // and its end.
  if (end != std::string::npos && end + 1 > kByteOrderMark.size()) {
    const std::size_t mark = end + 1 - kByteOrderMark.size();
    if (std::string_view(text).substr(mark, kByteOrderMark.size()) == kByteOrderMark) {
      text.erase(mark, kByteOrderMark.size());
      skipped.emplace_back("a byte-order mark at its end");
    }
  }
  return skipped;
}

// Marks go first, since the parser refuses one at the end; Index comes last, since it relies on
// checked text.
DictionaryText::DictionaryText(std::string text, const std::string& name) : m_text(std::move(text)) {
  m_skippedMarks = SkipByteOrderMarks(m_text);
  CheckSourceDocument(m_text, name);
  Index();
}

DictionaryText DictionaryText::FromFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SourceError(PathText(file) + ": cannot be read");
  // Read in one piece where the size is known, so that the text is held once.
  std::string text;
  std::error_code error;
  if (const std::uintmax_t size = std::filesystem::file_size(file, error); !error) {
    text.resize(size);
    in.read(text.data(), static_cast<std::streamsize>(size));
    text.resize(static_cast<std::size_t>(in.gcount()));
  }
  // Reads everything when the size was not known, or whatever follows the size that was reported.
  // A read that fell short has set the fail state, so this is passed over.
  if (in) text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) throw SourceError(PathText(file) + ": cannot be read");
  return DictionaryText(std::move(text), PathText(file));
}

DictionaryText DictionaryText::FromStream(std::istream& in, const std::string& name) {
  return DictionaryText(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), name);
}

bool DictionaryText::IsItemArray(const std::string& name) {
  return name == "Classes" || name == "Classifications" || name == "Properties";
}

void DictionaryText::Index() {
  CheckedText text(m_text);
  const char first = text.Peek();
  if (first != '{') {  // no dictionary: refused for that alone, whatever it holds
    // An empty value of another kind stands in, enough to show that the document is no object.
    m_document = first == '[' ? json::array() : json(false);
    return;
  }
  m_document = json::object();
  text.Take();
  for (char next = text.Peek(); next != '}' && next != '\0'; next = text.Peek()) {
    // The span includes the quotes, so parsing it also decodes escapes in the name.
    const std::string name = Parsed(m_text, text.SkipValue()).get<std::string>();
    text.Peek();  // the colon
    text.Take();
    if (text.Peek() == '[' && IsItemArray(name)) {
      std::vector<Span>& items = m_items[name];
      text.Take();
      for (char item = text.Peek(); item != ']' && item != '\0'; item = text.Peek()) {
        items.push_back(text.SkipValue());
        if (text.Peek() == ',') text.Take();
      }
      text.Take();
      // The document shows the member as an empty array; its items are to be had through
      // ForEachItem.
      m_document[name] = json::array();
    } else {
      const char kind = text.Peek();
      const Span value = text.SkipValue();
      // Other arrays and objects are kept as empty ones of their kind; only the catalogue's fields
      // are parsed in full.
      const bool unread = (kind == '[' || kind == '{') && name != kCatalogFieldsMember;
      m_document[name] = unread ? (kind == '[' ? json::array() : json::object()) : Parsed(m_text, value);
    }
    if (text.Peek() == ',') text.Take();
  }
}

std::size_t DictionaryText::ItemCount(const std::string& name) const {
  const auto found = m_items.find(name);
  return found == m_items.end() ? 0 : found->second.size();
}

void DictionaryText::ForEachItem(const std::string& name,
                                 const std::function<void(const json&, std::size_t)>& read) const {
  const auto found = m_items.find(name);
  if (found == m_items.end()) return;
  // Each parsed item lives only for its call, so `read` must not keep references into it.
  for (std::size_t i = 0; i < found->second.size(); ++i) read(Parsed(m_text, found->second[i]), i);
}

void DictionaryText::Release() {
  m_text.clear();
  m_text.shrink_to_fit();
  // The spans mean nothing without the text. Afterwards ItemCount gives 0 and ForEachItem does
  // nothing, while m_document stays.
  m_items.clear();
}

}  // namespace pevo::catalog::interchange
