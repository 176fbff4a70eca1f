#include "tools/pevo-catalog/interchange/ids/XmlTree.h"

#include <exception>
#include <limits>
#include <memory>

#include <expat.h>

#include "tools/pevo-catalog/authoring/SourceError.h"

namespace pevo::catalog::interchange {
namespace {

// Separates a namespace's URI from the local name in expat's names.
constexpr char kNamespaceSeparator = '\x1F';

// What an element holds as the bound counts it, without its text and
// children.
std::size_t OwnBytes(const XmlElement& element) {
  std::size_t bytes = sizeof(XmlElement) + element.space.size() + element.name.size();
  for (const auto& [key, value] : element.attributes)
    bytes += sizeof(std::pair<std::string, std::string>) + key.size() + value.size();
  return bytes;
}

// What an element holds with its text and its children's.
std::size_t HeldBytes(const XmlElement& element) {
  std::size_t bytes = OwnBytes(element) + element.text.size();
  for (const XmlElement& child : element.children) bytes += HeldBytes(child);
  return bytes;
}

struct ParserDeleter {
  void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

class TreeBuilder {
public:
  TreeBuilder(XML_Parser parser, const XmlElementEnded& ended) : m_parser(parser), m_ended(ended) {
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &TreeBuilder::Start, &TreeBuilder::End);
    XML_SetCharacterDataHandler(parser, &TreeBuilder::Characters);
    XML_SetStartDoctypeDeclHandler(parser, &TreeBuilder::Doctype);
  }

  XmlElement& root() { return m_root; }
  const std::string& refusal() const { return m_refusal; }
  const std::exception_ptr& thrown() const { return m_thrown; }

private:
  static void SplitName(const XML_Char* qualified, std::string& space, std::string& name) {
    const std::string_view text(qualified);
    const std::size_t separator = text.find(kNamespaceSeparator);
    if (separator == std::string_view::npos) {
      name = text;
      return;
    }
    space = text.substr(0, separator);
    name = text.substr(separator + 1);
  }

  void Stop(std::string reason) {
    if (m_refusal.empty()) m_refusal = std::move(reason);
    XML_StopParser(m_parser, XML_FALSE);
  }

  static void Start(void* data, const XML_Char* qualified, const XML_Char** attributes) {
    auto& self = *static_cast<TreeBuilder*>(data);
    if (self.m_path.size() >= kMaxXmlDepth) {
      self.Stop("elements nested deeper than " + std::to_string(kMaxXmlDepth) + " levels");
      return;
    }
    XmlElement* element = nullptr;
    if (!self.m_rootSeen) {
      self.m_rootSeen = true;
      element = &self.m_root;
    } else {
      element = &self.m_path.back()->children.emplace_back();
    }
    SplitName(qualified, element->space, element->name);
    element->line = XML_GetCurrentLineNumber(self.m_parser);
    for (const XML_Char** at = attributes; *at != nullptr; at += 2) {
      std::string space;
      std::string name;
      SplitName(at[0], space, name);
      element->attributes.emplace_back(std::move(name), at[1]);
    }
    self.m_path.push_back(element);
    self.Hold(OwnBytes(*element));
  }

  static void End(void* data, const XML_Char*) {
    auto& self = *static_cast<TreeBuilder*>(data);
    // An exception must not cross expat's C frames: it is kept, the parse
    // stopped, and thrown again once expat has returned.
    try {
      if (self.m_ended && self.m_path.size() >= 2 && self.m_ended(self.m_path)) {
        self.m_held -= HeldBytes(*self.m_path.back());
        self.m_path[self.m_path.size() - 2]->children.pop_back();
      }
    } catch (...) {
      self.m_thrown = std::current_exception();
      XML_StopParser(self.m_parser, XML_FALSE);
    }
    self.m_path.pop_back();
  }

  static void Characters(void* data, const XML_Char* text, int length) {
    auto& self = *static_cast<TreeBuilder*>(data);
    if (self.m_path.empty()) return;
    self.m_path.back()->text.append(text, static_cast<std::size_t>(length));
    self.Hold(static_cast<std::size_t>(length));
  }

  // Counts `bytes` more held, and stops the parse past the bound.
  void Hold(std::size_t bytes) {
    m_held += bytes;
    if (m_held > kMaxXmlHeldBytes)
      Stop("more than " + std::to_string(kMaxXmlHeldBytes >> 20) + " MiB of XML elements held at once");
  }

  static void Doctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    static_cast<TreeBuilder*>(data)->Stop("a document type declaration, which this reader does not take");
  }

  XML_Parser m_parser;
  const XmlElementEnded& m_ended;
  XmlElement m_root;
  bool m_rootSeen = false;
  // The open elements; each points into its parent's children, which grow
  // only at the back while it is the innermost, so the pointers stay valid.
  std::vector<XmlElement*> m_path;
  std::size_t m_held = 0;  // HeldBytes of the tree
  std::string m_refusal;
  std::exception_ptr m_thrown;  // what `ended` threw
};

}  // namespace

XmlElement ReadXmlTree(std::string_view document, const XmlElementEnded& ended) {
  const std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreateNS(nullptr, kNamespaceSeparator));
  if (!parser) throw std::bad_alloc();
  TreeBuilder builder(parser.get(), ended);
  // expat takes a length of int: a document is fed in pieces.
  constexpr std::size_t kPiece = 1 << 20;
  bool ok = true;
  std::size_t at = 0;
  do {
    const std::size_t piece = std::min(kPiece, document.size() - at);
    const bool last = at + piece == document.size();
    ok = XML_Parse(parser.get(), document.data() + at, static_cast<int>(piece), last ? XML_TRUE : XML_FALSE) ==
         XML_STATUS_OK;
    at += piece;
  } while (ok && at < document.size());
  if (builder.thrown()) std::rethrow_exception(builder.thrown());
  if (!ok) {
    const std::string line = "line " + std::to_string(XML_GetCurrentLineNumber(parser.get()));
    if (!builder.refusal().empty()) throw SourceError(line, builder.refusal());
    throw SourceError(line, std::string("not well-formed XML: ") + XML_ErrorString(XML_GetErrorCode(parser.get())));
  }
  return std::move(builder.root());
}

bool XmlReaderAvailable() { return true; }

}  // namespace pevo::catalog::interchange
