/*
 * Turns a flat list of classes, each naming its parent by code, into lists of child positions.
 * LinkClasses files each class under its parent or among the roots, refusing unknown parent codes
 * on the way, then walks down from the roots. RefuseCycle gets a class that walk missed and goes
 * up from it to name the loop.
 */
#include "tools/pevo-catalog/interchange/bsdd/ClassTree.h"

#include <algorithm>
#include <map>

#include "tools/pevo-catalog/interchange/bsdd/BsddObject.h"

namespace pevo::catalog::interchange {
namespace {

[[noreturn]] void RefuseCycle(std::span<const ClassParent> classes, const std::map<std::string_view, std::size_t>& index,
                              std::size_t start) {
  std::vector<std::size_t> chain;
  std::size_t at = start;
  // Each class on this way up has a known parent, or the walk down would have reached it, so
  // parentCode is never null here. With D under B, B under C and C under B, a start at D gathers
  // D, B, C and stops at B, and the message leaves D out.
  while (std::find(chain.begin(), chain.end(), at) == chain.end()) {
    chain.push_back(at);
    at = index.at(*classes[at].parentCode);
  }
  std::string cycle;
  for (auto step = std::find(chain.begin(), chain.end(), at); step != chain.end(); ++step) {
    cycle += Quoted(std::string(classes[*step].code)) + " → ";
  }
  cycle += Quoted(std::string(classes[at].code));
  Refuse(std::string(classes[at].place), "classes are their own ancestors: " + cycle);
}

}  // namespace

ClassTree LinkClasses(std::span<const ClassParent> classes, const std::string& parentMember,
                      const std::function<bool(const std::string&)>& isOtherType) {
  std::map<std::string_view, std::size_t> index;
  for (std::size_t i = 0; i < classes.size(); ++i) index.emplace(classes[i].code, i);
  ClassTree tree;
  tree.children.resize(classes.size());
  for (std::size_t i = 0; i < classes.size(); ++i) {
    const ClassParent& node = classes[i];
    if (!node.parentCode) {
      tree.roots.push_back(i);
      continue;
    }
    const auto parent = index.find(*node.parentCode);
    if (parent == index.end()) {
      const std::string place = MemberPlace(std::string(node.place), parentMember);
      if (isOtherType(*node.parentCode)) {
        Refuse(place, Quoted(*node.parentCode) + " is a class of another type, not a category");
      }
      Refuse(place, "no class has code " + Quoted(*node.parentCode));
    }
    tree.children[parent->second].push_back(i);
  }
  // A class that no walk from the top reaches lies on a cycle or below one.
  std::vector<bool> reached(classes.size(), false);
  // A class has at most one parent, so none is pushed twice and the walk ends even when the list
  // holds a cycle.
  std::vector<std::size_t> pending(tree.roots.begin(), tree.roots.end());
  while (!pending.empty()) {
    const std::size_t at = pending.back();
    pending.pop_back();
    reached[at] = true;
    for (std::size_t child : tree.children[at]) pending.push_back(child);
  }
  const auto unreached = std::find(reached.begin(), reached.end(), false);
  if (unreached != reached.end()) RefuseCycle(classes, index, static_cast<std::size_t>(unreached - reached.begin()));
  return tree;
}

}  // namespace pevo::catalog::interchange
