#pragma once
// An IDS 1.0 file read into an authoring document: one category for each
// specification, placed in the tree by the code path of its identifier,
// with the properties its requirements name and their value lists. What
// the catalogue cannot hold is listed, one line each with its place. The
// mapping is described field by field in docs/interchange.md.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace pevo::catalog::interchange {

struct IdsImport {
  nlohmann::json source;             // the authoring document, checked as a build checks it
  std::vector<std::string> notKept;  // "line 12: partOf: not kept"
};

// The authoring document of the IDS file `document`. Throws SourceError
// naming the line of the first fault: XML that is not well formed or has a
// document type declaration (XmlTree.h), a root that is not IDS's, a
// property facet without a property set or base name, or a catalogue the
// authoring compiler refuses (a value text longer than 256 bytes, ...).
IdsImport ImportIds(std::string_view document);

}  // namespace pevo::catalog::interchange
