#pragma once
// What every page writer of one site works with: the model, the changes
// when the site compares catalogues, and the files being written.

#include <cstdint>
#include <string>

#include "tools/pevo-catalog/site/SiteChanges.h"
#include "tools/pevo-catalog/site/SiteFiles.h"
#include "tools/pevo-catalog/site/SiteModel.h"

namespace pevo::catalog::site {

struct SiteContext {
  const SiteModel& model;
  const SiteChanges* changes;  // null without --compare
  SiteFiles& files;

  bool comparing() const { return changes != nullptr; }
  const ItemChange* CategoryChange(const SiteCategory& category) const {
    return changes ? SiteChanges::Find(changes->categories, category.codePath) : nullptr;
  }
  const ItemChange* DisciplineChange(const SiteDiscipline& discipline) const {
    return changes ? SiteChanges::Find(changes->disciplines, discipline.discipline->code) : nullptr;
  }
  const ItemChange* UseChange(const SiteCategory& category, const SiteProperty& property) const {
    return changes ? SiteChanges::Find(changes->uses, MemberKey(category.codePath, IdOf(property))) : nullptr;
  }
  const ItemChange* ValueChange(const SiteProperty& property, std::int16_t number) const {
    return changes ? SiteChanges::Find(changes->values, MemberKey(IdOf(property), std::to_string(number))) : nullptr;
  }
  const ItemChange* PropertyChange(const SiteProperty& property) const {
    return changes ? SiteChanges::Find(changes->properties, IdOf(property)) : nullptr;
  }

private:
  // Properties are marked by id, which a source and its built directory
  // share whatever keys either has.
  static std::string IdOf(const SiteProperty& property) { return property.property->id.value_or(""); }
};

}  // namespace pevo::catalog::site
