#pragma once
// The catalogue as the site's pages see it: every discipline, category and
// property with the file of its page, the tree's links both ways, and for
// each property the categories that use it. Built once from the authoring
// model; the page writers only read it.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/model/UnitTable.h"

namespace pevo::catalog::site {

inline constexpr std::size_t kNone = static_cast<std::size_t>(-1);

struct SiteCategory {
  const authoring::DisciplineDef* discipline = nullptr;
  const authoring::CategoryDef* category = nullptr;
  std::size_t disciplineIndex = 0;
  std::size_t parent = kNone;  // index into SiteModel::categories; kNone at the top
  std::size_t depth = 1;       // 1 for a top-level category
  std::string codePath;        // "HVAC/AIR/FAN"
  std::string stem;            // the page's file stem (SiteFileNames.h)
  std::vector<std::size_t> children;
  std::size_t descendants = 0;  // every category below it
  // A second placement of a category listed under two parents: it shows in
  // the tree under this parent too, and links to the one page of the first
  // placement (`stem` is that page's), which alone has the property uses.
  bool repeated = false;
};

struct SiteDiscipline {
  // For categories outside every discipline, a stand-in with a code and
  // name for the pages (OutsideEveryDiscipline).
  const authoring::DisciplineDef* discipline = nullptr;
  std::string stem;
  std::vector<std::size_t> topCategories;
  std::size_t categoryCount = 0;  // every category of the discipline
};

// One category's use of a property.
struct PropertyUse {
  std::size_t category;  // index into SiteModel::categories
  const authoring::PropertyUseDef* use;
};

struct SiteProperty {
  const authoring::PropertyDef* property = nullptr;
  std::string stem;
  std::string name;               // as a person reads it (authoring/PersonNames.h)
  std::string title;              // its name where it has a key beside it, else `name`
  std::vector<PropertyUse> uses;  // in the catalogue's order of categories
};

struct SiteModel {
  explicit SiteModel(const authoring::CatalogDef& whole) : catalog(&whole), units(whole) {}

  const authoring::CatalogDef* catalog;
  UnitTable units;  // how each property's unit is shown
  std::vector<SiteDiscipline> disciplines;
  std::vector<SiteCategory> categories;                              // depth first, in the catalogue's order
  std::vector<SiteProperty> properties;                              // in the catalogue's order
  std::unordered_map<std::string, std::size_t> propertyByReference;  // ReferenceName() -> index

  // The property that `reference` names, or null.
  const SiteProperty* FindProperty(const std::string& reference) const;
};

// The stand-in discipline under which the site lists the categories
// outside every discipline, after the disciplines.
const authoring::DisciplineDef& OutsideEveryDiscipline();

// The site model of `catalog`, which must outlive it.
SiteModel BuildSiteModel(const authoring::CatalogDef& catalog);

// The values of `property` that `use` offers: the value list as the
// category reader narrows it by the use's allowed numbers
// (schema/AllowedValues.h), or the whole list.
std::vector<const authoring::ValueDef*> OfferedValues(const authoring::PropertyDef& property,
                                                      const authoring::PropertyUseDef& use);

}  // namespace pevo::catalog::site
