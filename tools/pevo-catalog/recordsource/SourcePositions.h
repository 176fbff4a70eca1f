#pragma once
// Where each value of a source document stands in its file: the line and
// column of every member and element, found again by the place that
// messages name ("stores.category[3].attrs.1108").

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/pevo-catalog/authoring/Diagnostics.h"

namespace pevo::catalog {

// One step of a place: a member by name or an element by index.
struct PlaceStep {
  std::string name;  // the member's name, or the index in decimal
  bool isIndex = false;
};

class SourcePositions {
public:
  // A value of the document, as the positions know it.
  using Node = std::uint32_t;

  // Records the position of the document itself, which is the node of the
  // document. Called once, first.
  Node SetDocument(SourcePosition position);

  // Records the position of member `key` of the object `parent` (where its
  // name is written), or of the next element of the array `parent`. Each
  // follows `previous`, the node recorded last in the same parent, if any
  // (the reader knows it; the positions keep no table to find it).
  Node AddMember(Node parent, std::optional<Node> previous, std::string_view key, SourcePosition position);
  Node AddElement(Node parent, std::optional<Node> previous, SourcePosition position);

  // The position of the value at `place` ("" or "document" name the
  // document itself), or of the innermost value on the way to it where
  // its path leaves the document after its first step; nothing when its
  // first step already names no value (the place of another document, as
  // the records compiled from an authoring one) or nothing was recorded.
  // Takes time in proportion to the members and elements it passes.
  std::optional<SourcePosition> Find(std::string_view place) const;

private:
  static constexpr Node kNone = UINT32_MAX;

  // 24 bytes a value: the document's children are found by walking from a
  // parent's first child along the next-sibling links.
  struct Entry {
    SourcePosition position;
    Node firstChild = kNone;
    Node nextSibling = kNone;
    std::uint32_t keyOffset = 0;  // in m_keys; members only
    std::uint32_t keyLength = 0;
  };

  Node Add(Node parent, std::optional<Node> previous, std::string_view key, SourcePosition position);
  std::optional<Node> Child(Node parent, const PlaceStep& step) const;

  std::vector<Entry> m_entries;
  std::string m_keys;  // the member names, one after another
};

// The steps of a place written as a path; none for "" and "document".
std::vector<PlaceStep> PlaceSteps(std::string_view place);

// The place as a JSON pointer (RFC 6901): "/stores/category/3/attrs/1108",
// "" for the document.
std::string JsonPointer(std::string_view place);

}  // namespace pevo::catalog
