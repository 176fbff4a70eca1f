/*
 * Turns calls into XML text sent straight to the caller's stream; between calls the writer keeps
 * only the names of the open elements and two scratch buffers. Escape does the character work,
 * both for the two public functions and for the writer's own texts and attribute values. Open
 * pushes a name and Close pops it, and the depth of that stack sets the indentation, so elements
 * nest in call order. Finish comes last, since nothing else closes what is still open.
 */
#include "tools/pevo-catalog/interchange/ids/XmlWriter.h"

#include <algorithm>

#include <cstdio>

#include "platform/dral/Utf8Step.h"

namespace pevo::catalog::interchange {
namespace {

std::string CodePointName(char32_t c) {
  // Large enough for the longest result: "U+", eight hex digits and the terminator take 11 bytes.
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}

// Whether XML 1.0's Char production holds `c`.
bool IsXmlChar(char32_t c) {
  if (c < 0x20) return c == 0x9 || c == 0xA || c == 0xD;
  return c != 0xFFFE && c != 0xFFFF;
}

// True for the bytes that need a second look: the ones XML gives a
// meaning to, controls, and every byte of a character beyond ASCII.
bool NeedsCare(unsigned char byte, bool attribute) {
  // Bytes from 0x80 up stop the run so that Escape decodes them, which is where malformed UTF-8
  // and U+FFFE are caught.
  if (byte < 0x20 || byte >= 0x80) return true;
  switch (byte) {
    case '&':
    case '<':
    case '>': return true;
    case '"':
    case '\'': return attribute;
    default: return false;
  }
}

// Appends `text` escaped to `escaped`.
void Escape(std::string_view text, bool attribute, std::string& escaped) {
  std::size_t at = 0;
  while (at < text.size()) {
    // A run of plain ASCII, the common case, goes over as it stands.
    const std::size_t start = at;
    while (at < text.size() && !NeedsCare(static_cast<unsigned char>(text[at]), attribute)) ++at;
    escaped.append(text.substr(start, at - start));
    if (at == text.size()) break;
    // Decodes from the byte that stopped the run, so `at` stands at the start of a character and
    // is the byte offset the errors name.
    const dral::Utf8Step step = dral::NextUtf8(text.substr(at));
    if (!step.wellFormed)
      throw XmlTextError("bytes that are not UTF-8 at byte " + std::to_string(at) + " cannot be written in XML");
    if (!IsXmlChar(step.codePoint))
      throw XmlTextError(CodePointName(step.codePoint) + " at byte " + std::to_string(at) +
                         " cannot be written in XML 1.0");
    // The attribute value `a<b` followed by a line feed becomes `a&lt;b&#10;`, while as element
    // text the line feed stays itself. The quote cases are reached for attributes only, because
    // NeedsCare lets quotes in element text pass with the run.
    switch (step.codePoint) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '\r': escaped += "&#13;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&apos;"; break;
      case '\t': escaped += attribute ? "&#9;" : "\t"; break;
      case '\n': escaped += attribute ? "&#10;" : "\n"; break;
      default: escaped.append(text.substr(at, step.length));
    }
    at += step.length;
  }
}

}  // namespace

std::string EscapeXmlText(std::string_view text) {
  std::string escaped;
  Escape(text, false, escaped);
  return escaped;
}

std::string EscapeXmlAttribute(std::string_view text) {
  std::string escaped;
  Escape(text, true, escaped);
  return escaped;
}

XmlWriter::XmlWriter(std::ostream& out) : m_out(out) { m_out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"; }

void XmlWriter::Indent() {
  static constexpr std::string_view kSpaces = "                                                                ";
  // Written in pieces, so that nesting deeper than the constant holds is still indented in full.
  for (std::size_t left = 2 * m_open.size(); left > 0;) {
    const std::size_t piece = std::min(left, kSpaces.size());
    m_out.write(kSpaces.data(), static_cast<std::streamsize>(piece));
    left -= piece;
  }
}

void XmlWriter::StartTag(std::string_view name, const std::vector<XmlAttribute>& attributes) {
  Indent();
  m_out << '<' << name;
  for (const XmlAttribute& attribute : attributes) {
    if (!attribute.value) continue;
    m_escaped.clear();
    Escape(*attribute.value, true, m_escaped);
    m_out << ' ' << attribute.name << "=\"" << m_escaped << '"';
  }
}

void XmlWriter::Open(std::string_view name, const std::vector<XmlAttribute>& attributes) {
  StartTag(name, attributes);
  m_out << ">\n";
  m_open.emplace_back(name);
}

void XmlWriter::Close() {
  const std::string_view name = m_open.back();
  // Popped before Indent, so that the closing tag lines up with its opening one. Needs an open
  // element, as back() on an empty stack is undefined.
  m_open.pop_back();
  Indent();
  m_out << "</" << name << ">\n";
}

void XmlWriter::TextElement(std::string_view name, std::string_view text, const std::vector<XmlAttribute>& attributes) {
  // Escaped first: a refused text leaves no half element behind.
  std::string escaped = std::move(m_text);
  // The buffer was moved from, so its content is unspecified until cleared.
  escaped.clear();
  Escape(text, false, escaped);
  StartTag(name, attributes);
  m_out << '>' << escaped << "</" << name << ">\n";
  m_text = std::move(escaped);
}

void XmlWriter::EmptyElement(std::string_view name, const std::vector<XmlAttribute>& attributes) {
  StartTag(name, attributes);
  m_out << "/>\n";
}

void XmlWriter::Finish() {
  while (!m_open.empty()) Close();
}

}  // namespace pevo::catalog::interchange
