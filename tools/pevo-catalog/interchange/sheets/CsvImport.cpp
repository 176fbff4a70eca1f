// The catalogue read back from its tables (CSV files or a workbook's sheets) into the authoring model and
// written as an authoring document. Each row is checked as it is read; the
// tree is then built from the parents the rows name, and the catalogue
// checked as a build checks it, every refusal naming a row.

#include <optional>
#include <unordered_map>

#include "schema/CatalogSchema.h"
#include "schema/ParameterTypes.h"
#include "tools/pevo-catalog/authoring/AllowedValues.h"
#include "tools/pevo-catalog/authoring/AuthoringWriter.h"
#include "tools/pevo-catalog/authoring/CatalogChecks.h"
#include "tools/pevo-catalog/authoring/DerivedIds.h"
#include "tools/pevo-catalog/authoring/JsonFields.h"
#include "tools/pevo-catalog/interchange/sheets/AllowedTextsCheck.h"
#include "tools/pevo-catalog/interchange/sheets/CatalogTables.h"
#include "tools/pevo-catalog/interchange/sheets/CsvFileRows.h"
#include "tools/pevo-catalog/interchange/sheets/TableReader.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"

namespace pevo::catalog::interchange {
namespace {

using namespace authoring;

// A category row, before the tree is built: the code path that names it and
// the name of its parent.
struct CategoryRow {
  // TreeBuilder::Take moves this out, so after Build only the strings of the row may still be
  // read.
  CategoryDef category;
  std::string path;
  std::string parent;
  // The parent is looked up once the whole table has been read and the reader has moved on, so its
  // place is kept here for the refusal.
  std::string parentPlace;
};

// A discipline (by its index) or a category row.
struct TreeNode {
  bool isDiscipline = false;
  // A position in the vector of disciplines or in the vector of category rows, as isDiscipline
  // says. Neither vector may be reordered or shortened while nodes are in use.
  std::size_t index = 0;
};

MappingDef ReadMapping(const TableReader& table, int standardCode, int mappedName) {
  MappingDef mapping;
  mapping.standardCode = table.OptionalNonEmptyText(standardCode);
  if (mappedName >= 0) mapping.mappedName = table.OptionalNonEmptyText(mappedName);
  if (!mapping.empty()) mapping.place = table.RowPlace();
  return mapping;
}

std::vector<DisciplineDef> ReadDisciplines(const TableOpener& open) {
  using namespace disciplines;
  TableReader table(open(kTable), kTable, {kCode, kName});
  std::vector<DisciplineDef> read;
  while (table.Next()) {
    DisciplineDef& discipline = read.emplace_back();
    discipline.code = table.RequiredNonEmptyText(kCode);
    discipline.name = table.RequiredText(kName);
    discipline.id = table.OptionalNonEmptyText(kId);
    discipline.description = table.OptionalText(kDescription);
    discipline.order = table.OptionalShort(kOrder);
    discipline.mapping = ReadMapping(table, kStandardCode, -1);
    discipline.place = table.RowPlace();
  }
  return read;
}

std::vector<CategoryRow> ReadCategories(const TableOpener& open) {
  using namespace categories;
  TableReader table(open(kTable), kTable, {kPath, kParent});
  std::vector<CategoryRow> read;
  while (table.Next()) {
    CategoryRow& row = read.emplace_back();
    row.path = table.RequiredNonEmptyText(kPath);
    row.parent = table.RequiredNonEmptyText(kParent);
    row.parentPlace = table.PlaceOf(kParent);
    CategoryDef& category = row.category;
    category.code = table.OptionalText(kCode);
    category.id = table.OptionalNonEmptyText(kId);
    category.name = table.OptionalText(kName);
    category.description = table.OptionalText(kDescription);
    category.technicalCurve = table.FlagOr(kTechnicalCurve, false);
    category.computeSpecification = table.FlagOr(kComputeSpecification, false);
    category.mapping = ReadMapping(table, kStandardCode, kMappedName);
    category.place = table.RowPlace();
    if (!category.code && !category.id) Refuse(category.place, "a category needs a code or an id");
  }
  return read;
}

void ReadPropertyUses(const TableOpener& open, std::vector<CategoryRow>& rows,
                      const std::unordered_map<std::string, TreeNode>& nodes, AllowedTextsCheck& allowedTexts) {
  using namespace propertyUses;
  TableReader table(open(kTable), kTable, {kCategory, kProperty});
  while (table.Next()) {
    const std::string path = table.RequiredNonEmptyText(kCategory);
    const auto found = nodes.find(path);
    if (found == nodes.end() || found->second.isDiscipline)
      Refuse(table.PlaceOf(kCategory), "no category has the path " + Quoted(path));
    PropertyUseDef& use = rows[found->second.index].category.properties.emplace_back();
    use.property = table.RequiredNonEmptyText(kProperty);
    use.instance = table.FlagOr(kInstance, use.instance);
    use.visible = table.FlagOr(kVisible, use.visible);
    use.editable = table.FlagOr(kEditable, use.editable);
    use.basic = table.FlagOr(kBasic, use.basic);
    if (const auto allowed = table.OptionalNonEmptyText(kAllowed))
      use.allowed = ParseAllowedValuesText(*allowed, table.PlaceOf(kAllowed));
    allowedTexts.Note(table, use);
    use.place = table.RowPlace();
  }
}

std::vector<PropertyDef> ReadProperties(const TableOpener& open) {
  using namespace properties;
  TableReader table(open(kTable), kTable, {});
  std::vector<PropertyDef> read;
  while (table.Next()) {
    PropertyDef& property = read.emplace_back();
    property.key = table.OptionalNonEmptyText(kKey);
    property.id = table.OptionalNonEmptyText(kId);
    property.name = table.OptionalText(kName);
    property.group = table.OptionalText(kGroup);
    property.description = table.OptionalText(kDescription);
    property.parameterType = table.OptionalNonEmptyText(kParameterType);
    if (property.parameterType && schema::FindParameterType(*property.parameterType) == nullptr)
      Refuse(table.PlaceOf(kParameterType), "unknown parameter type " + Quoted(*property.parameterType));
    property.storageType = table.OptionalShort(kStorageType);
    property.unitType.unitText = table.OptionalText(kUnit);
    property.unitType.number = table.OptionalShort(kUnitType);
    if (property.unitType.unitText && property.unitType.number)
      Refuse(table.PlaceOf(kUnitType), "give the unit's text or its number, not both");
    property.mapping = ReadMapping(table, kStandardCode, kMappedName);
    property.place = table.RowPlace();
    if (!property.key && !property.id) Refuse(property.place, "a property needs a key or an id");
  }
  return read;
}

void ReadValues(const TableOpener& open, std::vector<PropertyDef>& read) {
  using namespace values;
  std::unordered_map<std::string, std::size_t> byName;
  for (std::size_t i = 0; i < read.size(); ++i) byName.emplace(read[i].ReferenceName(), i);
  // Rows are mostly grouped by property: when they move on to another, the
  // list just ended is trimmed to its size (once, so that scattered rows
  // never make a list grow again and again), as a value is large beside its
  // row and a list grown by doubling holds up to half again its values.
  std::vector<bool> trimmed(read.size(), false);
  std::optional<std::size_t> previous;
  TableReader table(open(kTable), kTable, {kProperty, kNumber, kText});
  while (table.Next()) {
    const std::string name = table.RequiredNonEmptyText(kProperty);
    const auto found = byName.find(name);
    if (found == byName.end()) Refuse(table.PlaceOf(kProperty), "property " + Quoted(name) + " is not defined");
    if (previous && *previous != found->second && !trimmed[*previous]) {
      read[*previous].values.shrink_to_fit();
      trimmed[*previous] = true;
    }
    previous = found->second;
    ValueDef& value = read[found->second].values.emplace_back();
    value.number = table.RequiredShort(kNumber);
    value.text = table.RequiredText(kText);
    value.place = table.KeptRowPlace();
    value.mapping.standardCode = table.OptionalNonEmptyText(kStandardCode);
    if (!value.mapping.empty()) value.mapping.place = value.place;
  }
}

std::vector<UnitDef> ReadUnits(const TableOpener& open) {
  using namespace units;
  TableReader table(open(kTable), kTable, {kText, kNumber});
  std::vector<UnitDef> read;
  while (table.Next()) {
    read.push_back(UnitDef{table.RequiredText(kText), table.RequiredShort(kNumber), table.RowPlace()});
  }
  return read;
}

// The names rows are found by: each discipline's code and each category's
// path, refused when one names two.
std::unordered_map<std::string, TreeNode> NameNodes(const std::vector<DisciplineDef>& disciplines,
                                                    const std::vector<CategoryRow>& rows) {
  std::unordered_map<std::string, TreeNode> nodes;
  // Points at the place strings inside `disciplines` and `rows`, which therefore must stay
  // unchanged until this function returns.
  std::unordered_map<std::string, const std::string*> places;
  // Disciplines and categories share one set of names because a parent cell can name either. A
  // category with the path "A" beside a discipline with the code "A" would leave a parent "A"
  // ambiguous.
  const auto claim = [&](const std::string& name, TreeNode node, const std::string& place) {
    if (const auto [found, inserted] = places.emplace(name, &place); !inserted)
      Refuse(place, Quoted(name) + " also names " + *found->second);
    nodes.emplace(name, node);
  };
  // Disciplines claim their names first, so a clash between a discipline and a category is
  // reported at the category's row.
  for (std::size_t i = 0; i < disciplines.size(); ++i) claim(disciplines[i].code, {true, i}, disciplines[i].place);
  for (std::size_t i = 0; i < rows.size(); ++i) claim(rows[i].path, {false, i}, rows[i].category.place);
  return nodes;
}

// Assembles the category trees from the parents the rows name, each parent's
// sub-categories in the order of their rows.
class TreeBuilder {
public:
  // Keeps references to both vectors, so they must outlive the builder. A parent's row may come
  // after its child's, as `nodes` already holds every name.
  TreeBuilder(std::vector<DisciplineDef>& disciplines, std::vector<CategoryRow>& rows,
              const std::unordered_map<std::string, TreeNode>& nodes)
      : disciplines_(disciplines), rows_(rows), parents_(rows.size()), children_(rows.size()) {
    topLevel_.resize(disciplines.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto found = nodes.find(rows[i].parent);
      if (found == nodes.end())
        Refuse(rows[i].parentPlace, "no discipline or category is named " + Quoted(rows[i].parent));
      // Row numbers are pushed in rising order, which is what keeps siblings in the order of their
      // rows.
      parents_[i] = found->second;
      (found->second.isDiscipline ? topLevel_ : children_)[found->second.index].push_back(i);
    }
  }

  // Builds the trees into the disciplines and returns the rows in the order
  // a walk of the trees meets their categories.
  std::vector<std::size_t> Build() {
    // Has to come first: Take would never return on a cycle, and its recursion is bounded only by
    // the depth checked here. A cycle hangs from no discipline, so without the check its rows
    // would silently be missing from the trees.
    CheckDepths();
    std::vector<std::size_t> order;
    for (std::size_t d = 0; d < disciplines_.size(); ++d) {
      // Suppose rows 0 and 1 are top-level in one discipline and row 2 has row 0 as its parent.
      // The order becomes 0, 2, 1. Build works only once, since Take empties the rows' categories.
      for (const std::size_t row : topLevel_[d]) disciplines_[d].categories.push_back(Take(row, order));
    }
    return order;
  }

private:
  // Refuses a cycle of parents, and a category deeper than the store takes,
  // before the trees are built (whose building recurses).
  void CheckDepths() const {
    // Real depths start at 1, so 0 is free to mean unknown, and they are far below the largest
    // size_t, which marks the rows of the chain being climbed.
    constexpr std::size_t kUnknown = 0, kOnPath = static_cast<std::size_t>(-1);
    std::vector<std::size_t> depth(rows_.size(), kUnknown);
    std::vector<std::size_t> chain;
    for (std::size_t start = 0; start < rows_.size(); ++start) {
      std::size_t above = 0;  // the depth of the first ancestor whose depth is known
      // Climbs from `start` until it meets a top-level category or a row whose depth is known.
      // Each row enters the chain once over the whole run, so long chains are not climbed again
      // for every descendant.
      for (std::size_t row = start; depth[row] == kUnknown;) {
        depth[row] = kOnPath;
        chain.push_back(row);
        if (parents_[row].isDiscipline) break;
        row = parents_[row].index;
        // The chain is emptied after each climb, so this mark can only belong to the current one,
        // and meeting it again means a cycle. A row that names itself as parent is caught at the
        // first step.
        if (depth[row] == kOnPath) Refuse(rows_[row].category.place, "the category is its own ancestor");
        above = depth[row] == kUnknown ? 0 : depth[row];
      }
      while (!chain.empty()) {
        // The chain's last row is the nearest to the root, so depths are given from the top down.
        // If row 0 is under row 1, and row 1 under the top-level row 2, the chain 0, 1, 2 gives
        // row 2 depth 1, row 1 depth 2 and row 0 depth 3. A later child of row 0 starts from 3 and
        // gets 4.
        depth[chain.back()] = ++above;
        if (above > schema::kMaxCategoryDepth)
          Refuse(rows_[chain.back()].category.place,
                 "categories nested deeper than " + std::to_string(schema::kMaxCategoryDepth) + " levels");
        chain.pop_back();
      }
    }
  }

  CategoryDef Take(std::size_t row, std::vector<std::size_t>& order) {
    // The row is noted before its children, so a parent precedes its whole subtree in `order`.
    order.push_back(row);
    CategoryDef category = std::move(rows_[row].category);
    for (const std::size_t child : children_[row]) category.categories.push_back(Take(child, order));
    return category;
  }

  std::vector<DisciplineDef>& disciplines_;
  std::vector<CategoryRow>& rows_;
  std::vector<TreeNode> parents_;
  std::vector<std::vector<std::size_t>> children_;
  std::vector<std::vector<std::size_t>> topLevel_;
};

// Refuses a row whose path is not its parent's path and the category's code
// or id, in `withIds` (whose rows, in the order a walk meets them, are
// `order`).
void CheckPaths(const CatalogDef& withIds, const std::vector<CategoryRow>& rows,
                const std::vector<std::size_t>& order) {
  std::size_t index = 0;
  ForEachCategory(withIds, [&](const CategoryVisit& visit) {
    // Relies on ForEachCategory visiting a parent before its sub-categories and siblings in
    // sequence, as Take recorded them. Another visiting order would pair categories with the wrong
    // rows.
    const CategoryRow& row = rows[order[index++]];
    const CategoryDef& category = visit.category;
    // The parent's path is taken as its row gives it. That row goes through this same check, so
    // together the checks cover the path up to the discipline's code.
    const std::string prefix = row.parent + kCodePathSeparator;
    // The path may end in the code or in the id, because siblings can share a code and then need
    // the id to be told apart. An empty code never matches.
    const bool byCode = category.code && !category.code->empty() && row.path == prefix + *category.code;
    // Reading the id without a test depends on AssignDerivedIds having run on this catalogue, so
    // the catalogue as read from the tables must not be passed here.
    if (!byCode && row.path != prefix + *category.id) {
      Refuse(category.place, "the path " + Quoted(row.path) + " is not the one its parent and code give, " +
                                 Quoted(prefix + CodePathStep(category)));
    }
  });
}

// The ids of the catalogue's disciplines, categories and properties that
// no table gave, which AssignDerivedIds fills in.
std::vector<std::optional<std::string>*> IdsLeftOut(CatalogDef& catalog) {
  std::vector<std::optional<std::string>*> ids;
  std::vector<CategoryDef*> pending;
  for (DisciplineDef& discipline : catalog.disciplines) {
    if (!discipline.id) ids.push_back(&discipline.id);
    for (CategoryDef& category : discipline.categories) pending.push_back(&category);
  }
  while (!pending.empty()) {
    CategoryDef* category = pending.back();
    pending.pop_back();
    if (!category->id) ids.push_back(&category->id);
    for (CategoryDef& child : category->categories) pending.push_back(&child);
  }
  for (PropertyDef& property : catalog.properties) {
    if (!property.id) ids.push_back(&property.id);
  }
  return ids;
}

}  // namespace

CatalogDef ReadTables(const TableOpener& open, std::vector<std::string>* warnings) {
  CatalogDef catalog;
  catalog.disciplines = ReadDisciplines(open);
  std::vector<CategoryRow> rows = ReadCategories(open);
  const auto nodes = NameNodes(catalog.disciplines, rows);
  TreeBuilder tree(catalog.disciplines, rows, nodes);
  AllowedTextsCheck allowedTexts;
  ReadPropertyUses(open, rows, nodes, allowedTexts);
  catalog.properties = ReadProperties(open);
  ReadValues(open, catalog.properties);
  catalog.units = ReadUnits(open);
  const std::vector<std::size_t> order = tree.Build();

  // Checked with every id assigned; written with only the ids the tables gave.
  const std::vector<std::optional<std::string>*> derived = IdsLeftOut(catalog);
  AssignDerivedIds(catalog);
  CheckPaths(catalog, rows, order);
  CheckCatalog(catalog);
  std::vector<std::string> unheard;
  allowedTexts.Check(catalog.properties, warnings ? *warnings : unheard);
  for (std::optional<std::string>* id : derived) id->reset();
  return catalog;
}

CatalogDef ReadCsvTables(const std::filesystem::path& directory, std::vector<std::string>* warnings) {
  return ReadTables([&](const TableSpec& table) { return OpenCsvTableRows(directory, table); }, warnings);
}

nlohmann::json ImportCsvTables(const std::filesystem::path& directory) {
  return WriteAuthoring(ReadCsvTables(directory));
}

}  // namespace pevo::catalog::interchange
