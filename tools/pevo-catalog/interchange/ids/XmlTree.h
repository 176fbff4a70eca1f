#pragma once
// An XML document read whole into a tree of elements (with expat), for
// documents of a catalogue's size. Names carry their namespace. A document
// type declaration is refused, so no entity is ever declared or expanded,
// and elements nested deeper than kMaxXmlDepth are refused: no document
// makes the reader recurse without bound.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pevo::catalog::interchange {

inline constexpr std::size_t kMaxXmlDepth = 64;

struct XmlElement {
  std::string space;                                            // the namespace's URI; empty for none
  std::string name;                                             // the local name
  std::vector<std::pair<std::string, std::string>> attributes;  // local names (unqualified ones), in document order
  std::string text;                                             // the character data directly inside, joined
  std::vector<XmlElement> children;
  std::size_t line = 0;

  // The attribute's value, or null.
  const std::string* Attribute(std::string_view attribute) const {
    for (const auto& [key, value] : attributes) {
      if (key == attribute) return &value;
    }
    return nullptr;
  }
};

// The root element of `document` (UTF-8 or UTF-16, as its declaration
// says). Throws SourceError "line N: REASON" for a document that is not
// well formed, has a document type declaration, or nests too deep; Failure
// (Refused) in a build without an XML parser.
XmlElement ReadXmlTree(std::string_view document);

// Whether this build can read XML (it has expat).
bool XmlReaderAvailable();

}  // namespace pevo::catalog::interchange
