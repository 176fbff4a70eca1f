#include "tools/pevo-catalog/interchange/sheets/CatalogTableRows.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "tools/pevo-catalog/authoring/DerivedIds.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"

namespace pevo::catalog::interchange {
namespace {

using authoring::CatalogDef;
using Row = std::vector<TableCell>;

TableCell Text(const std::string& text) { return {TableCell::Kind::kText, text}; }
TableCell Text(const std::optional<std::string>& text) { return text ? Text(*text) : TableCell{}; }
TableCell Number(std::int16_t number) { return {TableCell::Kind::kNumber, std::to_string(number)}; }
TableCell Number(const std::optional<std::int16_t>& number) { return number ? Number(*number) : TableCell{}; }
TableCell Flag(bool flag) { return {TableCell::Kind::kFlag, std::string(flag ? kTrueText : kFalseText)}; }

// The allowed values in the store's text form, "1;3".
TableCell AllowedText(const std::vector<std::int16_t>& allowed) {
  if (allowed.empty()) return {};
  std::string text;
  for (const std::int16_t number : allowed) {
    if (!text.empty()) text += ';';
    text += std::to_string(number);
  }
  return Text(text);
}

// Where each category's row and its parent are named, in the walk's order.
struct CategoryPaths {
  std::vector<std::string> paths;
  std::vector<std::string> parents;
};

// The code paths of `catalog`, whose ids are all assigned. Refuses two rows
// that one name would stand for.
CategoryPaths CodePathsOf(const CatalogDef& catalog) {
  CategoryPaths named;
  std::unordered_map<std::string, bool> taken;  // name -> is a discipline
  for (const auto& discipline : catalog.disciplines) {
    if (!taken.emplace(discipline.code, true).second)
      throw std::runtime_error("two disciplines share the code \"" + discipline.code + "\"");
  }
  ForEachCategory(catalog, [&named, &taken](const CategoryVisit& visit) {
    if (const auto [found, inserted] = taken.emplace(visit.codePath, false); !inserted) {
      throw std::runtime_error("the code path \"" + visit.codePath + "\" names two " +
                               (found->second ? "items (a discipline and a category)" : "categories") +
                               ": give them distinct codes to keep them apart in tables");
    }
    const std::size_t stepSize = CodePathStep(visit.category).size();
    named.paths.push_back(visit.codePath);
    named.parents.push_back(visit.codePath.substr(0, visit.codePath.size() - stepSize - 1));
  });
  return named;
}

std::vector<FilledTable> Fill(const CatalogDef& written, const CategoryPaths& named) {
  FilledTable disciplineTable{disciplines::kTable, {}};
  for (const auto& discipline : written.disciplines) {
    Row& row = disciplineTable.rows.emplace_back(disciplines::kColumns.size());
    row[disciplines::kCode] = Text(discipline.code);
    row[disciplines::kName] = Text(discipline.name);
    row[disciplines::kId] = Text(discipline.id);
    row[disciplines::kDescription] = Text(discipline.description);
    row[disciplines::kOrder] = Number(discipline.order);
    row[disciplines::kStandardCode] = Text(discipline.mapping.standardCode);
  }

  FilledTable categoryTable{categories::kTable, {}};
  FilledTable useTable{propertyUses::kTable, {}};
  std::size_t index = 0;
  ForEachCategory(written, [&](const CategoryVisit& visit) {
    const auto& category = visit.category;
    const std::string& path = named.paths[index];
    Row& row = categoryTable.rows.emplace_back(categories::kColumns.size());
    row[categories::kPath] = Text(path);
    row[categories::kParent] = Text(named.parents[index]);
    row[categories::kCode] = Text(category.code);
    row[categories::kId] = Text(category.id);
    row[categories::kName] = Text(category.name);
    row[categories::kDescription] = Text(category.description);
    row[categories::kTechnicalCurve] = Flag(category.technicalCurve);
    row[categories::kComputeSpecification] = Flag(category.computeSpecification);
    row[categories::kStandardCode] = Text(category.mapping.standardCode);
    row[categories::kMappedName] = Text(category.mapping.mappedName);
    for (const auto& use : category.properties) {
      Row& useRow = useTable.rows.emplace_back(propertyUses::kColumns.size());
      useRow[propertyUses::kCategory] = Text(path);
      useRow[propertyUses::kProperty] = Text(use.property);
      useRow[propertyUses::kInstance] = Flag(use.instance);
      useRow[propertyUses::kVisible] = Flag(use.visible);
      useRow[propertyUses::kEditable] = Flag(use.editable);
      useRow[propertyUses::kBasic] = Flag(use.basic);
      useRow[propertyUses::kAllowed] = AllowedText(use.allowed);
    }
    ++index;
  });

  FilledTable propertyTable{properties::kTable, {}};
  FilledTable valueTable{values::kTable, {}};
  for (const auto& property : written.properties) {
    Row& row = propertyTable.rows.emplace_back(properties::kColumns.size());
    row[properties::kKey] = Text(property.key);
    row[properties::kId] = Text(property.id);
    row[properties::kName] = Text(property.name);
    row[properties::kGroup] = Text(property.group);
    row[properties::kDescription] = Text(property.description);
    row[properties::kParameterType] = Text(property.parameterType);
    row[properties::kStorageType] = Number(property.storageType);
    row[properties::kUnit] = Text(property.unitType.unitText);
    row[properties::kUnitType] = Number(property.unitType.number);
    row[properties::kStandardCode] = Text(property.mapping.standardCode);
    row[properties::kMappedName] = Text(property.mapping.mappedName);
    for (const auto& value : property.values) {
      Row& valueRow = valueTable.rows.emplace_back(values::kColumns.size());
      valueRow[values::kProperty] = Text(property.ReferenceName());
      valueRow[values::kNumber] = Number(value.number);
      valueRow[values::kText] = Text(value.text);
      valueRow[values::kStandardCode] = Text(value.mapping.standardCode);
    }
  }

  FilledTable unitTable{units::kTable, {}};
  for (const auto& unit : written.units) {
    Row& row = unitTable.rows.emplace_back(units::kColumns.size());
    row[units::kText] = Text(unit.text);
    row[units::kNumber] = Number(unit.number);
  }
  std::vector<FilledTable> tables;
  for (FilledTable* table : {&disciplineTable, &categoryTable, &useTable, &propertyTable, &valueTable, &unitTable})
    tables.push_back(std::move(*table));
  return tables;
}

}  // namespace

std::vector<FilledTable> CatalogAsTables(const CatalogDef& catalog) {
  CatalogDef written = catalog;
  authoring::AssignDerivedIds(written);
  const CategoryPaths named = CodePathsOf(written);
  authoring::DropDerivableIds(written);
  return Fill(written, named);
}

}  // namespace pevo::catalog::interchange
