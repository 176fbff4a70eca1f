#include "tools/pevo-catalog/interchange/ids/XmlWriter.h"

#include <cstdio>

#include "platform/dral/Utf8Step.h"

namespace pevo::catalog::interchange {
namespace {

std::string CodePointName(char32_t c) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}

// Whether XML 1.0's Char production holds `c`.
bool IsXmlChar(char32_t c) {
  if (c < 0x20) return c == 0x9 || c == 0xA || c == 0xD;
  return c != 0xFFFE && c != 0xFFFF;
}

std::string Escape(std::string_view text, bool attribute) {
  std::string escaped;
  escaped.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = at;
    const dral::Utf8Step step = dral::NextUtf8(text.substr(at));
    at += step.length;
    if (!step.wellFormed)
      throw XmlTextError("bytes that are not UTF-8 at byte " + std::to_string(start) + " cannot be written in XML");
    if (!IsXmlChar(step.codePoint))
      throw XmlTextError(CodePointName(step.codePoint) + " at byte " + std::to_string(start) +
                         " cannot be written in XML 1.0");
    switch (step.codePoint) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '\r': escaped += "&#13;"; break;
      case '"': escaped += attribute ? "&quot;" : "\""; break;
      case '\'': escaped += attribute ? "&apos;" : "'"; break;
      case '\t': escaped += attribute ? "&#9;" : "\t"; break;
      case '\n': escaped += attribute ? "&#10;" : "\n"; break;
      default: escaped.append(text.substr(start, at - start));
    }
  }
  return escaped;
}

}  // namespace

std::string EscapeXmlText(std::string_view text) { return Escape(text, false); }

std::string EscapeXmlAttribute(std::string_view text) { return Escape(text, true); }

XmlWriter::XmlWriter(std::ostream& out) : m_out(out) { m_out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"; }

void XmlWriter::Indent() { m_out << std::string(2 * m_open.size(), ' '); }

void XmlWriter::StartTag(std::string_view name, const std::vector<XmlAttribute>& attributes) {
  Indent();
  m_out << '<' << name;
  for (const XmlAttribute& attribute : attributes) {
    if (attribute.value) m_out << ' ' << attribute.name << "=\"" << EscapeXmlAttribute(*attribute.value) << '"';
  }
}

void XmlWriter::Open(std::string_view name, const std::vector<XmlAttribute>& attributes) {
  StartTag(name, attributes);
  m_out << ">\n";
  m_open.emplace_back(name);
}

void XmlWriter::Close() {
  const std::string name = std::move(m_open.back());
  m_open.pop_back();
  Indent();
  m_out << "</" << name << ">\n";
}

void XmlWriter::TextElement(std::string_view name, std::string_view text, const std::vector<XmlAttribute>& attributes) {
  // Escaped first: a refused text leaves no half element behind.
  const std::string escaped = EscapeXmlText(text);
  StartTag(name, attributes);
  m_out << '>' << escaped << "</" << name << ">\n";
}

void XmlWriter::EmptyElement(std::string_view name, const std::vector<XmlAttribute>& attributes) {
  StartTag(name, attributes);
  m_out << "/>\n";
}

void XmlWriter::Finish() {
  while (!m_open.empty()) Close();
}

}  // namespace pevo::catalog::interchange
