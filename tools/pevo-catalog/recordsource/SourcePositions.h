#pragma once
// Where each value of a source document stands in its file: the line and
// column of every member and element, found again by the place that
// messages name ("stores.category[3].attrs.1108").

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/pevo-catalog/authoring/Diagnostics.h"

namespace pevo::catalog {

class SourcePositions {
public:
  // A value of the document, as the positions know it.
  using Node = std::uint32_t;

  // Records the position of the document itself, which is the node of the
  // document. Called once, first.
  Node SetDocument(SourcePosition position);

  // Records the position of member `key` of the object `parent` (where its
  // name is written) or of element `index` of the array `parent`.
  Node AddMember(Node parent, std::string_view key, SourcePosition position);
  Node AddElement(Node parent, std::size_t index, SourcePosition position);

  // The position of the value at `place` ("" or "document" name the
  // document itself), or of the innermost value on the way to it where
  // its path leaves the document after its first step; nothing when its
  // first step already names no value (the place of another document, as
  // the records compiled from an authoring one) or nothing was recorded.
  std::optional<SourcePosition> Find(std::string_view place) const;

private:
  Node Add(std::string key, SourcePosition position);

  std::vector<SourcePosition> m_positions;           // of each node
  std::unordered_map<std::string, Node> m_children;  // "PARENT.KEY" and "PARENT[INDEX]"
};

// One step of a place: a member by name or an element by index.
struct PlaceStep {
  std::string name;  // the member's name, or the index in decimal
  bool isIndex = false;
};

// The steps of a place written as a path; none for "" and "document".
std::vector<PlaceStep> PlaceSteps(std::string_view place);

// The place as a JSON pointer (RFC 6901): "/stores/category/3/attrs/1108",
// "" for the document.
std::string JsonPointer(std::string_view place);

}  // namespace pevo::catalog
