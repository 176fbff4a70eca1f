/*
 * Visits categories from a stack whose entries already carry parent, code path and depth, each
 * worked out from the parent's entry when the category is pushed. Nothing has to be looked up
 * again on the way down.
 */
#include "tools/pevo-catalog/model/CatalogWalk.h"

#include <vector>

namespace pevo::catalog {

std::string CodePathStep(const authoring::CategoryDef& category) {
  if (category.code && !category.code->empty()) return *category.code;
  // With neither code nor id the step is empty, so the path ends in the separator, as in "HVAC/".
  return category.id.value_or("");
}

void ForEachCategory(const authoring::CatalogDef& catalog, const std::function<void(const CategoryVisit&)>& visit) {
  struct Pending {
    const authoring::CategoryDef* category;
    const authoring::CategoryDef* parent;
    std::string codePath;
    std::size_t depth;
  };
  for (const authoring::DisciplineDef& discipline : catalog.disciplines) {
    std::vector<Pending> stack;
    // Pushed in reverse, so that they are met in the catalogue's order.
    const auto push = [&stack](const std::vector<authoring::CategoryDef>& categories,
                               const authoring::CategoryDef* parent, const std::string& parentPath, std::size_t depth) {
      for (auto it = categories.rbegin(); it != categories.rend(); ++it)
        stack.push_back({&*it, parent, parentPath + kCodePathSeparator + CodePathStep(*it), depth});
    };
    push(discipline.categories, nullptr, discipline.code, 1);
    while (!stack.empty()) {
      const Pending next = std::move(stack.back());
      stack.pop_back();
      // The visit refers to next.codePath, which is gone after this round: a visitor that keeps
      // the path must copy it.
      visit(CategoryVisit{discipline, *next.category, next.parent, next.codePath, next.depth});
      push(next.category->categories, next.category, next.codePath, next.depth + 1);
    }
  }
}

}  // namespace pevo::catalog
