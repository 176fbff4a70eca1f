#pragma once
// A small writer of XML 1.0 documents in UTF-8: elements, attributes and
// texts, indented two spaces a level, every text escaped. The same calls
// write the same bytes.
//
// XML 1.0 cannot carry every character: of the C0 controls only tab, line
// feed and carriage return, and neither U+FFFE nor U+FFFF. A text holding
// one, or bytes that are not UTF-8, is refused (XmlTextError) rather than
// written changed, so that a document never states a text the caller did
// not give.

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pevo::catalog::interchange {

// A text that XML 1.0 cannot carry: what() says which character, and where.
class XmlTextError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// One attribute of an element; an absent value leaves it out.
struct XmlAttribute {
  std::string_view name;
  std::optional<std::string_view> value;
};

// `text` escaped for element content: & < > as entities, carriage return
// as a character reference (a parser would read it as a line feed).
// Throws XmlTextError as above.
std::string EscapeXmlText(std::string_view text);

// `text` escaped for an attribute value in double quotes: as for content,
// and " ' tab and line feed too (a parser would read them as spaces).
std::string EscapeXmlAttribute(std::string_view text);

class XmlWriter {
public:
  // Writes the XML declaration to `out`.
  explicit XmlWriter(std::ostream& out);

  // Opens an element that will hold others. Element and attribute names
  // are the caller's constants (not escaped), and must outlive the writer.
  void Open(std::string_view name, const std::vector<XmlAttribute>& attributes = {});
  // Closes the element opened last.
  void Close();
  // An element holding `text` alone.
  void TextElement(std::string_view name, std::string_view text, const std::vector<XmlAttribute>& attributes = {});
  // An element holding nothing.
  void EmptyElement(std::string_view name, const std::vector<XmlAttribute>& attributes = {});

  // Closes every element still open; the document is then whole.
  void Finish();

private:
  void StartTag(std::string_view name, const std::vector<XmlAttribute>& attributes);
  void Indent();

  std::ostream& m_out;
  std::vector<std::string_view> m_open;  // names of the open elements, which outlive the writer
  std::string m_escaped;                 // reused for each attribute, so that writing allocates little
  std::string m_text;                    // reused for each element's text
};

}  // namespace pevo::catalog::interchange
