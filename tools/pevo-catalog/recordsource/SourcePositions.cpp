/*
 * Keeps the values of a document as a tree in one flat vector, where a node is the index of its
 * entry and the links between entries are such indexes too. The document goes in first as node 0,
 * then a parent before its children; the caller hands in the previous sibling, so adding a value
 * needs no search. A lookup splits the place into steps and goes down one level for each step from
 * node 0. The JSON pointer form is made from the same steps.
 */
#include "tools/pevo-catalog/recordsource/SourcePositions.h"

#include <charconv>
#include <system_error>

namespace pevo::catalog {

SourcePositions::Node SourcePositions::SetDocument(SourcePosition position) {
  m_entries.assign(1, Entry{position});
  m_keys.clear();
  return 0;
}

SourcePositions::Node SourcePositions::Add(Node parent, std::optional<Node> previous, std::string_view key,
                                           SourcePosition position) {
  const auto node = static_cast<Node>(m_entries.size());
  // The key's offset is the length of m_keys before the key is appended below, so that append must
  // come after this line.
  m_entries.push_back(
      Entry{position, kNone, kNone, static_cast<std::uint32_t>(m_keys.size()), static_cast<std::uint32_t>(key.size())});
  m_keys.append(key);
  (previous ? m_entries[*previous].nextSibling : m_entries[parent].firstChild) = node;
  return node;
}

SourcePositions::Node SourcePositions::AddMember(Node parent, std::optional<Node> previous, std::string_view key,
                                                 SourcePosition position) {
  return Add(parent, previous, key, position);
}

SourcePositions::Node SourcePositions::AddElement(Node parent, std::optional<Node> previous, SourcePosition position) {
  return Add(parent, previous, {}, position);
}

std::optional<SourcePositions::Node> SourcePositions::Child(Node parent, const PlaceStep& step) const {
  std::size_t index = 0;
  if (step.isIndex) {
    // The whole name has to be a decimal number: "3x" stops before its end and an empty index does
    // not parse, so neither names a child.
    const auto [end, error] = std::from_chars(step.name.data(), step.name.data() + step.name.size(), index);
    if (error != std::errc() || end != step.name.data() + step.name.size()) return std::nullopt;
  }
  for (Node child = m_entries[parent].firstChild; child != kNone; child = m_entries[child].nextSibling) {
    const Entry& entry = m_entries[child];
    // An index counts down by one per sibling passed: index 2 passes two children and matches the
    // third.
    if (step.isIndex ? index-- == 0 : std::string_view(m_keys).substr(entry.keyOffset, entry.keyLength) == step.name)
      return child;
  }
  return std::nullopt;
}

std::optional<SourcePosition> SourcePositions::Find(std::string_view place) const {
  if (m_entries.empty()) return std::nullopt;
  const std::vector<PlaceStep> steps = PlaceSteps(place);
  Node node = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::optional<Node> child = Child(node, steps[i]);
    if (!child) {
      if (i == 0) return std::nullopt;  // a place of another document
      break;
    }
    node = *child;
  }
  return m_entries[node].position;
}

std::vector<PlaceStep> PlaceSteps(std::string_view place) {
  std::vector<PlaceStep> steps;
  if (place == "document") return steps;
  std::size_t at = 0;
  while (at < place.size()) {
    if (place[at] == '.') {
      ++at;
    } else if (place[at] == '[') {
      const std::size_t end = place.find(']', at);
      const std::size_t stop = end == std::string_view::npos ? place.size() : end;
      // A bracket without its "]" takes the rest of the text as the index, and `at` then lies past
      // the end, which ends the loop.
      steps.push_back(PlaceStep{std::string(place.substr(at + 1, stop - at - 1)), true});
      at = stop + 1;
    } else {
      const std::size_t end = place.find_first_of(".[", at);
      const std::size_t stop = end == std::string_view::npos ? place.size() : end;
      steps.push_back(PlaceStep{std::string(place.substr(at, stop - at)), false});
      at = stop;
    }
  }
  return steps;
}

std::string JsonPointer(std::string_view place) {
  std::string pointer;
  for (const PlaceStep& step : PlaceSteps(place)) {
    pointer += '/';
    for (const char c : step.name) {
      // Escaping one character at a time keeps the "~" of an escape from being escaped again:
      // "a/b~c" becomes "a~1b~0c".
      if (c == '~') {
        pointer += "~0";
      } else if (c == '/') {
        pointer += "~1";
      } else {
        pointer += c;
      }
    }
  }
  return pointer;
}

}  // namespace pevo::catalog
