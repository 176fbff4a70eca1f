/*
 * Turns the authoring catalogue into flat vectors whose entries refer to each other by index and
 * to the catalogue by pointer. Disciplines and properties are entered first, so that the one walk
 * over the categories can link each category to its discipline, its parent and the properties it
 * uses. A last pass backwards over the categories sums up the sub-trees.
 */
#include "tools/pevo-catalog/site/SiteModel.h"

#include <algorithm>

#include "schema/AllowedValues.h"
#include "schema/ParameterTypes.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"
#include "tools/pevo-catalog/site/SiteFileNames.h"

namespace pevo::catalog::site {

// The pointer leads into `properties`, so it holds only while that vector is neither changed nor
// destroyed.
const SiteProperty* SiteModel::FindProperty(const std::string& reference) const {
  const auto found = propertyByReference.find(reference);
  return found == propertyByReference.end() ? nullptr : &properties[found->second];
}

SiteModel BuildSiteModel(const authoring::CatalogDef& catalog) {
  SiteModel model;
  model.catalog = &catalog;
  // One object serves all three kinds of page, so no two stems are equal even across directories.
  // The order of the calls decides which of two equal stems gets the suffix.
  FileStems stems;
  std::unordered_map<const authoring::DisciplineDef*, std::size_t> disciplineIndex;
  for (const authoring::DisciplineDef& discipline : catalog.disciplines) {
    disciplineIndex.emplace(&discipline, model.disciplines.size());
    model.disciplines.push_back({&discipline, stems.Assign(discipline.code), {}, 0});
  }
  for (const authoring::PropertyDef& property : catalog.properties) {
    // emplace keeps the first index for a repeated reference: a second property with that name
    // gets its own entry and stem, but the uses go to the first.
    model.propertyByReference.emplace(property.ReferenceName(), model.properties.size());
    model.properties.push_back(
        {&property, stems.Assign(property.ReferenceName(), property.key.value_or(property.name.value_or(""))), {}});
  }
  std::unordered_map<const authoring::CategoryDef*, std::size_t> categoryIndex;
  ForEachCategory(catalog, [&](const CategoryVisit& visit) {
    // The entry is pushed only at the end of the visit, so this is the index it will have. Links
    // are indices because growing the vector moves its elements.
    const std::size_t index = model.categories.size();
    categoryIndex.emplace(&visit.category, index);
    SiteCategory category;
    category.discipline = &visit.discipline;
    category.category = &visit.category;
    category.disciplineIndex = disciplineIndex.at(&visit.discipline);
    category.depth = visit.depth;
    category.codePath = visit.codePath;
    // Readable by the code path; the hash of the path and the id keeps apart
    // two categories that share a code path.
    category.stem = stems.Assign(visit.codePath + " " + visit.category.id.value_or(""), visit.codePath);
    SiteDiscipline& discipline = model.disciplines[category.disciplineIndex];
    ++discipline.categoryCount;
    if (visit.parent) {
      // The parent was visited earlier, so its index is known and its entry is already in the
      // vector.
      category.parent = categoryIndex.at(visit.parent);
      model.categories[category.parent].children.push_back(index);
    } else {
      discipline.topCategories.push_back(index);
    }
    for (const authoring::PropertyUseDef& use : visit.category.properties) {
      // A use whose reference names no property is left out of the lists.
      if (const auto found = model.propertyByReference.find(use.property); found != model.propertyByReference.end())
        model.properties[found->second].uses.push_back({index, &use});
    }
    model.categories.push_back(std::move(category));
  });
  // Depth first order puts every category after its parent: counting from
  // the end adds each sub-tree to its parent once it is complete.
  for (std::size_t index = model.categories.size(); index-- > 0;) {
    const SiteCategory& category = model.categories[index];
    // For A > B > C at 0, 1, 2: C adds 1 to B, then B adds 1 + 1 to A, which ends with 2.
    if (category.parent != kNone) model.categories[category.parent].descendants += category.descendants + 1;
  }
  return model;
}

std::vector<const authoring::ValueDef*> OfferedValues(const authoring::PropertyDef& property,
                                                      const authoring::PropertyUseDef& use) {
  const bool valueList = property.parameterType == schema::kValueListType;
  const std::vector<short> allowed(use.allowed.begin(), use.allowed.end());
  const bool narrows = schema::NarrowsValueList(valueList, property.values.size(), allowed,
                                                [&](short number) { return property.HasValue(number); });
  // The result keeps the property's order of values, not that of the allowed numbers.
  std::vector<const authoring::ValueDef*> offered;
  for (const authoring::ValueDef& value : property.values) {
    if (!narrows || std::find(allowed.begin(), allowed.end(), value.number) != allowed.end()) offered.push_back(&value);
  }
  return offered;
}

}  // namespace pevo::catalog::site
