#include "tools/pevo-catalog/interchange/sheets/CatalogTableRows.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "tools/pevo-catalog/authoring/DerivedIds.h"
#include "tools/pevo-catalog/authoring/PersonNames.h"
#include "tools/pevo-catalog/authoring/PropertyKeys.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"

namespace pevo::catalog::interchange {
namespace {

using authoring::CatalogDef;
using Row = std::vector<TableCell>;

TableCell Text(const std::string& text) { return {TableCell::Kind::kText, text}; }
// An absent text gives a kEmpty cell, while a present but empty one gives a kText cell with no
// characters, so the two stay distinct by kind.
TableCell Text(const std::optional<std::string>& text) { return text ? Text(*text) : TableCell{}; }
TableCell Number(std::int16_t number) { return {TableCell::Kind::kNumber, std::to_string(number)}; }
TableCell Number(const std::optional<std::int16_t>& number) { return number ? Number(*number) : TableCell{}; }
TableCell Flag(bool flag) { return {TableCell::Kind::kFlag, std::string(flag ? kTrueText : kFalseText)}; }

// The allowed values in the store's text form, "1;3".
TableCell AllowedText(const std::vector<std::int16_t>& allowed) {
  // No allowed values leaves the cell empty rather than holding an empty text.
  if (allowed.empty()) return {};
  std::string text;
  for (const std::int16_t number : allowed) {
    // The separator goes before each number but the first: for 1 and 3 the text grows as "1",
    // "1;", "1;3".
    if (!text.empty()) text += ';';
    text += std::to_string(number);
  }
  return Text(text);
}

// How each category's row is named, in the walk's order: its path, its
// parent's, and the id the row must carry (for a row named by its id).
struct CategoryPaths {
  // The three vectors run in parallel, one entry per category. An id is set only for a category
  // whose path had to use it.
  std::vector<std::string> paths;
  std::vector<std::string> parents;
  std::vector<std::optional<std::string>> ids;
};

// The paths of the rows of `catalog`, whose ids are all assigned: the code
// paths, except that a category whose code path is taken already (by a
// sibling with the same code) stands in the paths by its id instead.
CategoryPaths PathsOf(const CatalogDef& catalog) {
  CategoryPaths named;
  std::unordered_set<std::string> taken;
  for (const auto& discipline : catalog.disciplines) taken.insert(discipline.code);  // one each (AsTablesCarryIt)
  std::unordered_map<const authoring::CategoryDef*, std::size_t> rowOf;
  ForEachCategory(catalog, [&](const CategoryVisit& visit) {
    std::string parent = visit.parent != nullptr ? named.paths[rowOf.at(visit.parent)] : visit.discipline.code;
    std::string path = parent + kCodePathSeparator + CodePathStep(visit.category);
    std::optional<std::string> id;
    if (taken.contains(path)) {
      id = visit.category.id;
      path = parent + kCodePathSeparator + *id;
      if (taken.contains(path))
        throw Failure(FailureKind::Refused,
                      "the path \"" + path + "\" names two items, which tables could not tell apart");
    }
    taken.insert(path);
    rowOf.emplace(&visit.category, named.paths.size());
    named.paths.push_back(std::move(path));
    named.parents.push_back(std::move(parent));
    named.ids.push_back(std::move(id));
  });
  return named;
}

// The properties by the name the uses refer to them by, each with how its
// values read, made when a use first narrows it.
class PropertiesByName {
public:
  explicit PropertiesByName(const std::vector<authoring::PropertyDef>& properties) {
    for (const auto& property : properties) m_byName.emplace(property.ReferenceName(), Entry{&property, {}});
  }

  // The texts of `allowed` of the property named `name`; none where no
  // property has the name.
  std::optional<std::string> AllowedTexts(const std::string& name, const std::vector<std::int16_t>& allowed) {
    const auto found = m_byName.find(name);
    if (found == m_byName.end()) return std::nullopt;
    std::optional<authoring::ValueNames>& names = found->second.names;
    if (!names) names.emplace(*found->second.property);
    return names->ListText(allowed);
  }

private:
  struct Entry {
    const authoring::PropertyDef* property;
    std::optional<authoring::ValueNames> names;
  };
  std::unordered_map<std::string, Entry> m_byName;
};

// The tables as they are filled, one member each.
struct Tables {
  FilledTable disciplines{disciplines::kTable, {}};
  FilledTable categories{categories::kTable, {}};
  FilledTable propertyUses{propertyUses::kTable, {}};
  FilledTable properties{properties::kTable, {}};
  FilledTable values{values::kTable, {}};
  FilledTable units{units::kTable, {}};

  // The tables in the order of kCatalogTables.
  std::vector<FilledTable> InOrder() && {
    std::vector<FilledTable> ordered;
    // Goes through pointers because a braced list of the tables themselves would hold copies. Each
    // table is moved out, which is why the method can be called only on a Tables being given up.
    for (FilledTable* table : {&disciplines, &categories, &propertyUses, &properties, &values, &units})
      ordered.push_back(std::move(*table));
    return ordered;
  }
};

// Makes a row of empty cells, one per column, so a column that is not assigned stays empty and
// column constants can be used as indexes. The reference lasts only until the next row is added to
// the same table; rows added to another table do not disturb it.
Row& AddRow(FilledTable& table) { return table.rows.emplace_back(table.spec.columns.size()); }

void AddDisciplines(const CatalogDef& written, Tables& tables) {
  for (const auto& discipline : written.disciplines) {
    Row& row = AddRow(tables.disciplines);
    row[disciplines::kCode] = Text(discipline.code);
    row[disciplines::kName] = Text(discipline.name);
    row[disciplines::kId] = Text(discipline.id);
    row[disciplines::kDescription] = Text(discipline.description);
    row[disciplines::kOrder] = Number(discipline.order);
    row[disciplines::kStandardCode] = Text(discipline.mapping.standardCode);
  }
}

void AddPropertyUses(const authoring::CategoryDef& category, const std::string& path, PropertiesByName& properties,
                     Tables& tables) {
  for (const auto& use : category.properties) {
    Row& row = AddRow(tables.propertyUses);
    row[propertyUses::kCategory] = Text(path);
    row[propertyUses::kProperty] = Text(use.property);
    row[propertyUses::kInstance] = Flag(use.instance);
    row[propertyUses::kVisible] = Flag(use.visible);
    row[propertyUses::kEditable] = Flag(use.editable);
    row[propertyUses::kBasic] = Flag(use.basic);
    row[propertyUses::kAllowed] = AllowedText(use.allowed);
    if (!use.allowed.empty())
      row[propertyUses::kAllowedTexts] = Text(properties.AllowedTexts(use.property, use.allowed));
  }
}

void AddCategories(const CatalogDef& written, const CategoryPaths& named, Tables& tables) {
  PropertiesByName properties(written.properties);
  std::size_t index = 0;
  ForEachCategory(written, [&](const CategoryVisit& visit) {
    const auto& category = visit.category;
    Row& row = AddRow(tables.categories);
    row[categories::kPath] = Text(named.paths[index]);
    row[categories::kParent] = Text(named.parents[index]);
    row[categories::kCode] = Text(category.code);
    row[categories::kId] = Text(named.ids[index] ? named.ids[index] : category.id);
    row[categories::kName] = Text(category.name);
    row[categories::kDescription] = Text(category.description);
    row[categories::kTechnicalCurve] = Flag(category.technicalCurve);
    row[categories::kComputeSpecification] = Flag(category.computeSpecification);
    row[categories::kStandardCode] = Text(category.mapping.standardCode);
    row[categories::kMappedName] = Text(category.mapping.mappedName);
    AddPropertyUses(category, named.paths[index], properties, tables);
    ++index;
  });
}

// The texts of the units that alone have their number, by number: a
// property's unit number is written as that text, which the import reads
// back as the number (unit texts are unique in the table). An empty text
// is left out: a spreadsheet program may save it as an empty cell, which
// would lose the unit.
std::unordered_map<std::int16_t, const std::string*> UnitTextsByNumber(const CatalogDef& written) {
  std::unordered_map<std::int16_t, const std::string*> texts;
  std::unordered_set<std::int16_t> shared;
  for (const auto& unit : written.units)
    if (!texts.emplace(unit.number, &unit.text).second || unit.text.empty()) shared.insert(unit.number);
  for (const std::int16_t number : shared) texts.erase(number);
  return texts;
}

void AddProperties(const CatalogDef& written, Tables& tables) {
  const auto unitTexts = UnitTextsByNumber(written);
  for (const auto& property : written.properties) {
    Row& row = AddRow(tables.properties);
    row[properties::kKey] = Text(property.key);
    row[properties::kId] = Text(property.id);
    row[properties::kName] = Text(property.name);
    row[properties::kGroup] = Text(property.group);
    row[properties::kDescription] = Text(property.description);
    row[properties::kParameterType] = Text(property.parameterType);
    row[properties::kStorageType] = Number(property.storageType);
    row[properties::kUnit] = Text(property.unitType.unitText);
    row[properties::kUnitType] = Number(property.unitType.number);
    if (const auto unit = property.unitType.number ? unitTexts.find(*property.unitType.number) : unitTexts.end();
        unit != unitTexts.end()) {
      row[properties::kUnit] = Text(*unit->second);
      row[properties::kUnitType] = {};
    }
    row[properties::kStandardCode] = Text(property.mapping.standardCode);
    row[properties::kMappedName] = Text(property.mapping.mappedName);
    for (const auto& value : property.values) {
      Row& valueRow = AddRow(tables.values);
      valueRow[values::kProperty] = Text(property.ReferenceName());
      valueRow[values::kNumber] = Number(value.number);
      valueRow[values::kText] = Text(value.text);
      valueRow[values::kStandardCode] = Text(value.mapping.standardCode);
    }
  }
}

void AddUnits(const CatalogDef& written, Tables& tables) {
  for (const auto& unit : written.units) {
    Row& row = AddRow(tables.units);
    row[units::kText] = Text(unit.text);
    row[units::kNumber] = Number(unit.number);
  }
}

// Leaves in `categories` (under `parentPath`) the first placement of each
// category, depth first, as the walk meets them; a table row names one
// parent.
void KeepFirstPlacements(std::vector<authoring::CategoryDef>& categories, const std::string& parentPath,
                         std::unordered_set<std::string>& met, std::vector<std::string>& notCarried) {
  std::vector<authoring::CategoryDef> kept;
  for (authoring::CategoryDef& category : categories) {
    const std::string path = parentPath + kCodePathSeparator + CodePathStep(category);
    if (category.id && !met.insert(*category.id).second) {
      notCarried.push_back("category " + path + ": its place under a second parent not carried");
      continue;
    }
    KeepFirstPlacements(category.categories, path, met, notCarried);
    kept.push_back(std::move(category));
  }
  categories = std::move(kept);
}

// The catalogue as tables carry it: each discipline code once (the
// queries' list keeps the first discipline of a code), each category under
// one parent, and every category in a discipline.
CatalogDef AsTablesCarryIt(const CatalogDef& catalog, std::vector<std::string>& notCarried) {
  CatalogDef written = catalog;
  std::unordered_set<std::string> codes;
  std::erase_if(written.disciplines, [&](const authoring::DisciplineDef& discipline) {
    if (codes.insert(discipline.code).second) return false;
    notCarried.push_back("discipline " + discipline.code + " (id " + discipline.id.value_or("") +
                         "): a second discipline of its code, not carried");
    return true;
  });
  std::unordered_set<std::string> met;
  for (authoring::DisciplineDef& discipline : written.disciplines)
    KeepFirstPlacements(discipline.categories, discipline.code, met, notCarried);
  for (const authoring::CategoryDef& category : written.unplaced)
    notCarried.push_back("category " + CodePathStep(category) + ": outside every discipline, not carried");
  written.unplaced.clear();
  return written;
}

}  // namespace

std::vector<FilledTable> CatalogAsTables(const CatalogDef& catalog, std::vector<std::string>* notCarried) {
  std::vector<std::string> left;
  CatalogDef written = AsTablesCarryIt(catalog, notCarried ? *notCarried : left);
  authoring::AssignDerivedIds(written);
  authoring::GiveKeys(written);
  const CategoryPaths named = PathsOf(written);
  authoring::DropDerivableIds(written);
  Tables tables;
  AddDisciplines(written, tables);
  AddCategories(written, named, tables);
  AddProperties(written, tables);
  AddUnits(written, tables);
  return std::move(tables).InOrder();
}

}  // namespace pevo::catalog::interchange
