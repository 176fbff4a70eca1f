/*
 * Builds the read-only view of a catalogue that pages are made from, and works out which values a
 * property offers in one use. BuildSiteModel goes in a fixed order: disciplines, then properties,
 * then the categories, whose walk looks up both, and last the sub-tree counts. Entries link to
 * each other by index into the model's vectors, which stays valid while those grow, and point to
 * their definitions in the catalogue, which must therefore stay alive and unmoved. One FileStems
 * object names the pages of all three kinds, so a stem is unique across the whole site.
 */
#include "tools/pevo-catalog/site/SiteModel.h"

#include <algorithm>
#include <string_view>

#include "schema/AllowedValues.h"
#include "schema/ParameterTypes.h"
#include "tools/pevo-catalog/authoring/PersonNames.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"
#include "tools/pevo-catalog/site/SiteFileNames.h"

namespace pevo::catalog::site {
namespace {

// A named object and not a temporary, so that the conditional in BuildSiteModel can yield a
// reference to either list without copying. The model keeps pointers to the uses it loops over,
// and pointers into a copy would dangle.
const std::vector<authoring::PropertyUseDef> kNoUses;

}  // namespace

const SiteProperty* SiteModel::FindProperty(const std::string& reference) const {
  const auto found = propertyByReference.find(reference);
  // The pointer leads into the properties vector and stays good as long as that vector is not
  // changed.
  return found == propertyByReference.end() ? nullptr : &properties[found->second];
}

const authoring::DisciplineDef& OutsideEveryDiscipline() {
  // Built on first use and kept for the life of the program, so the model can hold a pointer to it
  // as it does for disciplines of the catalogue.
  static const authoring::DisciplineDef outside = [] {
    authoring::DisciplineDef made;
    made.code = "-";
    made.name = "Outside every discipline";
    made.description = "Categories that no discipline lists; the queries find them by id.";
    return made;
  }();
  return outside;
}

SiteModel BuildSiteModel(const authoring::CatalogDef& catalog) {
  SiteModel model(catalog);
  FileStems stems;
  // Keyed by address, not by code: the walk below must hand out the same definition objects that
  // are registered here.
  std::unordered_map<const authoring::DisciplineDef*, std::size_t> disciplineIndex;
  for (const authoring::DisciplineDef& discipline : catalog.disciplines) {
    disciplineIndex.emplace(&discipline, model.disciplines.size());
    model.disciplines.push_back({&discipline, stems.Assign(discipline.code), {}, 0});
  }
  // The extra entry is added when there are unplaced categories and left out otherwise, so the
  // site lists no empty group.
  if (!catalog.unplaced.empty()) {
    // Two objects are involved: NoDiscipline() is the key by which the walk's discipline is looked
    // up, while OutsideEveryDiscipline() supplies the code and name that pages show.
    disciplineIndex.emplace(&NoDiscipline(), model.disciplines.size());
    model.disciplines.push_back({&OutsideEveryDiscipline(), stems.Assign(" outside every discipline"), {}, 0});
  }
  // The views refer to id strings held by the catalogue, which outlives this map.
  std::unordered_map<std::string_view, std::size_t> firstById;  // the first placement of each category
  const authoring::PropertyNames names(catalog.properties);
  for (std::size_t i = 0; i < catalog.properties.size(); ++i) {
    const authoring::PropertyDef& property = catalog.properties[i];
    // With two properties of the same reference name, emplace keeps the first, so lookups find
    // that one; the second still gets its own entry and its own stem.
    model.propertyByReference.emplace(property.ReferenceName(), model.properties.size());
    // Decides the title: a property with both a key and a non-empty name is titled by that name,
    // any other by the readable name worked out by PropertyNames.
    const bool named = property.key && property.name && !property.name->empty();
    model.properties.push_back(
        {&property,
         stems.Assign(property.ReferenceName(), property.key.value_or(property.name.value_or(""))),
         names[i],
         named ? *property.name : names[i],
         {}});
  }
  std::unordered_map<const authoring::CategoryDef*, std::size_t> categoryIndex;
  ForEachCategory(catalog, [&](const CategoryVisit& visit) {
    // The index this category will have. It is already handed to parents, disciplines and
    // properties below, so nothing may be added to the vector before the push at the end of the
    // callback.
    const std::size_t index = model.categories.size();
    categoryIndex.emplace(&visit.category, index);
    SiteCategory category;
    category.category = &visit.category;
    // Throws when the walk reports a discipline that was not registered above, rather than filing
    // the category under a wrong one.
    category.disciplineIndex = disciplineIndex.at(&visit.discipline);
    category.discipline = model.disciplines[category.disciplineIndex].discipline;
    category.depth = visit.depth;
    category.codePath = visit.codePath;
    category.repeated = visit.repeated;
    if (visit.repeated) {
      // Relies on a repeated category having an id and on its first placement having been visited
      // earlier, which put that id into firstById.
      category.stem = model.categories[firstById.at(*visit.category.id)].stem;
    } else {
      // Readable by the code path; the hash of the path and the id keeps
      // apart two categories that share a code path.
      category.stem = stems.Assign(visit.codePath + " " + visit.category.id.value_or(""), visit.codePath);
      if (visit.category.id) firstById.emplace(*visit.category.id, index);
    }
    SiteDiscipline& discipline = model.disciplines[category.disciplineIndex];
    // Counts first placements, so a category listed twice adds one here, although both placements
    // appear in the tree.
    if (!visit.repeated) ++discipline.categoryCount;
    // Finds the parent's index from its definition. A category with no parent, or one whose parent
    // was not registered, goes to the top level of its discipline.
    if (const auto parent = visit.parent ? categoryIndex.find(visit.parent) : categoryIndex.end();
        parent != categoryIndex.end()) {
      category.parent = parent->second;
      model.categories[category.parent].children.push_back(index);
    } else {
      discipline.topCategories.push_back(index);
    }
    for (const authoring::PropertyUseDef& use : visit.repeated ? kNoUses : visit.category.properties) {
      // A use whose reference matches no property is passed over, so it appears on no property's
      // list of uses.
      if (const auto found = model.propertyByReference.find(use.property); found != model.propertyByReference.end())
        model.properties[found->second].uses.push_back({index, &use});
    }
    model.categories.push_back(std::move(category));
  });
  // Depth first order puts every category after its parent: counting from
  // the end adds each sub-tree to its parent once it is complete.
  for (std::size_t index = model.categories.size(); index-- > 0;) {
    const SiteCategory& category = model.categories[index];
    if (category.parent != kNone) model.categories[category.parent].descendants += category.descendants + 1;
  }
  return model;
}

// The result points into the property's value list, so the property must outlive it.
std::vector<const authoring::ValueDef*> OfferedValues(const authoring::PropertyDef& property,
                                                      const authoring::PropertyUseDef& use) {
  const bool valueList = property.parameterType == schema::kValueListType;
  const std::vector<short> allowed(use.allowed.begin(), use.allowed.end());
  // Whether the allowed numbers restrict the list at all is decided by the schema's rule, from the
  // parameter type, the number of values and which allowed numbers the property really has.
  const bool narrows = schema::NarrowsValueList(valueList, property.values.size(), allowed,
                                                [&](short number) { return property.HasValue(number); });
  std::vector<const authoring::ValueDef*> offered;
  for (const authoring::ValueDef& value : property.values) {
    // The order is that of the property's list, not of the allowed numbers: with values 1, 2, 3
    // and a narrowing use that allows 3 and 1, the result is 1, 3. Without narrowing, the whole
    // list is returned.
    if (!narrows || std::find(allowed.begin(), allowed.end(), value.number) != allowed.end()) offered.push_back(&value);
  }
  return offered;
}

}  // namespace pevo::catalog::site
