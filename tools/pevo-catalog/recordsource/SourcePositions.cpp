#include "tools/pevo-catalog/recordsource/SourcePositions.h"

namespace pevo::catalog {
namespace {

std::string MemberKey(SourcePositions::Node parent, std::string_view key) {
  std::string text = std::to_string(parent);
  text += '.';
  text.append(key);
  return text;
}

std::string ElementKey(SourcePositions::Node parent, std::string_view index) {
  return std::to_string(parent) + "[" + std::string(index);
}

}  // namespace

SourcePositions::Node SourcePositions::SetDocument(SourcePosition position) {
  m_positions.assign(1, position);
  return 0;
}

SourcePositions::Node SourcePositions::Add(std::string key, SourcePosition position) {
  const auto node = static_cast<Node>(m_positions.size());
  m_positions.push_back(position);
  m_children.insert_or_assign(std::move(key), node);
  return node;
}

SourcePositions::Node SourcePositions::AddMember(Node parent, std::string_view key, SourcePosition position) {
  return Add(MemberKey(parent, key), position);
}

SourcePositions::Node SourcePositions::AddElement(Node parent, std::size_t index, SourcePosition position) {
  return Add(ElementKey(parent, std::to_string(index)), position);
}

std::optional<SourcePosition> SourcePositions::Find(std::string_view place) const {
  if (m_positions.empty()) return std::nullopt;
  const std::vector<PlaceStep> steps = PlaceSteps(place);
  Node node = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const PlaceStep& step = steps[i];
    const auto found = m_children.find(step.isIndex ? ElementKey(node, step.name) : MemberKey(node, step.name));
    if (found == m_children.end()) {
      if (i == 0) return std::nullopt;  // a place of another document
      break;
    }
    node = found->second;
  }
  return m_positions[node];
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
