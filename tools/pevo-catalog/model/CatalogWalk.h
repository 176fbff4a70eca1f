#pragma once
// Walking a catalogue's category trees with each category's code path
// ("HVAC/AIR/FAN": the discipline's code, then each category's code from
// the top down), the name by which the tool shows and finds a category.

#include <cstddef>
#include <functional>
#include <string>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"

namespace pevo::catalog {

// The separator of the steps of a code path.
inline constexpr char kCodePathSeparator = '/';

// One category as the walk meets it.
struct CategoryVisit {
  const authoring::DisciplineDef& discipline;  // NoDiscipline() outside every discipline
  const authoring::CategoryDef& category;
  const authoring::CategoryDef* parent;  // null for a top-level category
  const std::string& codePath;
  std::size_t depth;  // 1 for a top-level category
  // The walk met a category of this id before: one listed under a second
  // parent. What counts or shows each category once skips such visits.
  bool repeated;

  bool InDiscipline() const;
};

// The discipline that categories outside every discipline are visited with:
// no id, code or name, and no categories of its own.
const authoring::DisciplineDef& NoDiscipline();

// The step of a code path that stands for `category`: its code, or its id
// where it has none (or an empty code).
std::string CodePathStep(const authoring::CategoryDef& category);

// Calls `visit` for every category of every discipline, depth first in the
// catalogue's order, each category before its sub-categories, then for
// those outside every discipline (CatalogDef::unplaced) alike, with
// NoDiscipline() and code paths that begin with the top category's step. A
// category under two parents is met under each. The walk keeps its own
// stack, so a deep tree costs heap, not call stack.
void ForEachCategory(const authoring::CatalogDef& catalog, const std::function<void(const CategoryVisit&)>& visit);

}  // namespace pevo::catalog
