#pragma once
// An XML document read whole into a tree of elements (with expat), for
// documents of a catalogue's size. Names carry their namespace. A document
// type declaration is refused, so no entity is ever declared or expanded,
// and elements nested deeper than kMaxXmlDepth are refused: no document
// makes the reader recurse without bound. A document whose tree would hold
// more than kMaxXmlHeldBytes at once (each element's size, names,
// attributes and text, less what a reader let go of) is refused too: an
// element of a few bytes costs some two hundred in the tree, so that a
// document of many small elements would otherwise take many times its size.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pevo::catalog::interchange {

inline constexpr std::size_t kMaxXmlDepth = 64;
inline constexpr std::size_t kMaxXmlHeldBytes = std::size_t{64} << 20;  // 64 MiB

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

// Called as each element ends, with the open elements from the root to it
// (it last). Returning true lets go of the element once the call returns:
// it is taken out of its parent, so that a reader that takes each part as
// it ends never holds the whole document. The root is never let go of.
using XmlElementEnded = std::function<bool(const std::vector<XmlElement*>& path)>;

// The root element of `document` (UTF-8 or UTF-16, as its declaration
// says), less the elements `ended` let go of. Throws SourceError "line N:
// REASON" for a document that is not well formed, has a document type
// declaration, nests too deep or holds too much at once (and what `ended`
// throws); Failure
// (Refused) in a build without an XML parser.
XmlElement ReadXmlTree(std::string_view document, const XmlElementEnded& ended = {});

// Whether this build can read XML (it has expat).
bool XmlReaderAvailable();

}  // namespace pevo::catalog::interchange
