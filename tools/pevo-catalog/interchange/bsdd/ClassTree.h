#pragma once
// The tree that the parent codes of a dictionary's classes make, checked:
// every parent code names a class, and no class is its own ancestor.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pevo::catalog::interchange {

// What a class says of its place in the tree: views of the class's own
// texts, which must outlive the tree's making.
struct ClassParent {
  std::string_view code;
  const std::string* parentCode;  // null for a top-level class
  std::string_view place;         // where the class is written ("Classes[3]")
};

// The classes by their positions in the list given.
struct ClassTree {
  std::vector<std::size_t> roots;                  // the top-level classes, in order
  std::vector<std::vector<std::size_t>> children;  // for each class, its children, in order
};

// The tree of `classes`, whose codes are distinct. Throws SourceError
// naming the place: a parent code that no class has ("PLACE.MEMBER: no
// class has code "Z"", MEMBER being `parentMember`), or that names a class
// `isOtherType` tells apart ("... "M" is a class of another type, not a
// category"); classes that are their own ancestors, at the first of them
// met going up from the first class no walk from the top reaches
// ("Classes[1]: classes are their own ancestors: "B" → "C" → "B"").
ClassTree LinkClasses(std::span<const ClassParent> classes, const std::string& parentMember,
                      const std::function<bool(const std::string&)>& isOtherType);

}  // namespace pevo::catalog::interchange
