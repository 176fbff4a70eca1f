/*
 * Walks the category trees of a catalogue with an explicit stack and hands each category to a
 * callback with its parent, depth and code path. One discipline is walked to its end before the
 * next is pushed, and the unplaced categories follow under a shared empty discipline.
 */
#include "tools/pevo-catalog/model/CatalogWalk.h"

#include <string_view>
#include <unordered_set>
#include <vector>

namespace pevo::catalog {

std::string CodePathStep(const authoring::CategoryDef& category) {
  if (category.code && !category.code->empty()) return *category.code;
  return category.id.value_or("");
}

const authoring::DisciplineDef& NoDiscipline() {
  static const authoring::DisciplineDef none;
  return none;
}

// Addresses are compared, not contents, so a discipline that is merely empty still counts as one.
// This rests on NoDiscipline returning the same static object each time.
bool CategoryVisit::InDiscipline() const { return &discipline != &NoDiscipline(); }

void ForEachCategory(const authoring::CatalogDef& catalog, const std::function<void(const CategoryVisit&)>& visit) {
  struct Pending {
    const authoring::CategoryDef* category;
    const authoring::CategoryDef* parent;
    std::string codePath;
    std::size_t depth;
  };
  // Kept across all disciplines and the unplaced categories, so a repeat in another tree is
  // noticed too.
  std::unordered_set<std::string_view> met;
  std::vector<Pending> stack;
  // Pushed in reverse, so that they are met in the catalogue's order.
  const auto push = [&stack](const std::vector<authoring::CategoryDef>& categories,
                             const authoring::CategoryDef* parent, const std::string* parentPath, std::size_t depth) {
    for (auto it = categories.rbegin(); it != categories.rend(); ++it) {
      const std::string step = CodePathStep(*it);
      stack.push_back({&*it, parent, parentPath ? *parentPath + kCodePathSeparator + step : step, depth});
    }
  };
  const auto walk = [&](const authoring::DisciplineDef& discipline) {
    while (!stack.empty()) {
      // Taken off the stack before the visit, as push may reallocate it. The visit refers to
      // next.codePath, so a callback that keeps the path must copy it.
      const Pending next = std::move(stack.back());
      stack.pop_back();
      // A category without an id is never marked as repeated.
      const bool repeated = next.category->id && !met.insert(*next.category->id).second;
      visit(CategoryVisit{discipline, *next.category, next.parent, next.codePath, next.depth, repeated});
      push(next.category->categories, next.category, &next.codePath, next.depth + 1);
    }
  };
  for (const authoring::DisciplineDef& discipline : catalog.disciplines) {
    push(discipline.categories, nullptr, &discipline.code, 1);
    walk(discipline);
  }
  push(catalog.unplaced, nullptr, nullptr, 1);
  walk(NoDiscipline());
}

}  // namespace pevo::catalog
