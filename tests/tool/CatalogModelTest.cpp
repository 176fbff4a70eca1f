// The catalogue read whole into the model from each kind of argument, and
// its code paths.

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/model/CatalogInput.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"
#include "tools/pevo-catalog/model/UnitTable.h"

namespace pevo::catalog {
namespace {

// Checks how a catalogue gets into the model and how its parts are then reached. Source and built
// directory are loaded and compared by the code paths that ForEachCategory reports, collected here
// in the order of the walk. Small catalogues made by hand then pin down that order, the depths,
// and how a property's unit is resolved when texts or numbers repeat. The last test feeds in
// arguments that must fail and checks the kind of each Failure.
std::vector<std::string> CodePaths(const authoring::CatalogDef& catalog) {
  std::vector<std::string> paths;
  ForEachCategory(catalog, [&paths](const CategoryVisit& visit) { paths.push_back(visit.codePath); });
  return paths;
}

TEST(CatalogModel, SourceAndBuiltDirectoryGiveOneCatalogue) {
  std::istringstream none;
  const LoadedCatalog source = LoadCatalogModel(PEVO_SAMPLE_SOURCE, none);
  const LoadedCatalog built = LoadCatalogModel(PEVO_SAMPLE_CATALOG, none);
  EXPECT_FALSE(source.fromDirectory);
  EXPECT_TRUE(built.fromDirectory);
  const auto paths = CodePaths(source.catalog);
  EXPECT_EQ(paths, CodePaths(built.catalog));
  // Stops the test here if there are no paths, since front() below needs at least one.
  ASSERT_FALSE(paths.empty());
  EXPECT_EQ(paths.front(), "HVAC/AIR");
  EXPECT_EQ(source.catalog.properties.size(), built.catalog.properties.size());
}

TEST(CatalogModel, WalkMeetsParentsFirstInCatalogueOrder) {
  authoring::CatalogDef catalog;
  const auto category = [](std::optional<std::string> id, std::optional<std::string> code) {
    authoring::CategoryDef made;
    made.id = std::move(id);
    made.code = std::move(code);
    return made;
  };
  authoring::CategoryDef a = category("a-id", "A"), b = category("b-id", "B");
  // The tree is put together from the inside out, because push_back stores a copy: what is added
  // to b after b went into a would be lost.
  b.categories.push_back(category("c-id", std::nullopt));  // no code: its id stands in the path
  a.categories.push_back(b);
  authoring::DisciplineDef discipline;
  discipline.code = "D";
  discipline.categories = {a, category("e-id", "E")};
  catalog.disciplines.push_back(discipline);
  std::vector<std::size_t> depths;
  ForEachCategory(catalog, [&depths](const CategoryVisit& visit) { depths.push_back(visit.depth); });
  // The whole sub-tree of A comes before its sibling E. Disciplines are not visited themselves, so
  // the top-level categories have depth 1.
  EXPECT_EQ(CodePaths(catalog), (std::vector<std::string>{"D/A", "D/A/B", "D/A/B/c-id", "D/E"}));
  EXPECT_EQ(depths, (std::vector<std::size_t>{1, 2, 3, 1}));
}

TEST(CatalogModel, UnitTypesResolveAgainstTheFirstUnitOfATextOrNumber) {
  authoring::CatalogDef catalog;
  // Both kinds of clash are here: "mm" stands for 1 and 3, and 2 belongs to "m" and "metre".
  catalog.units = {{"mm", 1, ""}, {"m", 2, ""}, {"mm", 3, ""}, {"metre", 2, ""}};
  const UnitTable units(catalog);
  const auto property = [](std::optional<std::int16_t> number, std::optional<std::string> text) {
    authoring::PropertyDef made;
    made.unitType = {number, std::move(text), {}};
    return made;
  };
  const struct {
    authoring::PropertyDef property;
    std::optional<std::int16_t> number;
    std::string shown;
  } cases[] = {
      {property(2, std::nullopt), 2, "m"},      // the first unit of the number gives its text
      {property(std::nullopt, "mm"), 1, "mm"},  // the first unit of the text gives its number
      {property(9, std::nullopt), 9, "9"},      // a number the table lacks is shown as it stands
      {property(std::nullopt, "yd"), std::nullopt, "yd"},
      {property(std::nullopt, std::nullopt), std::nullopt, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(units.NumberOf(c.property), c.number) << c.shown;
    // A text is shown first, given or found by number, then the bare number, and with neither an
    // empty string.
    EXPECT_EQ(units.Shown(c.property), c.shown);
  }
}

TEST(CatalogModel, RefusalsCarryTheirKind) {
  std::istringstream notJson("{");
  std::istringstream refused(R"({"format": "pevo-catalog-authoring/1", "disciplines": [{"code": "D"}]})");
  std::istringstream formatNoText(R"({"format": 1, "stores": {}})");
  std::istringstream none;
  const struct {
    std::string argument;
    // A reference, so the streams above must outlive the table. Each "-" case has a stream of its
    // own, as reading uses it up.
    std::istream& in;
    FailureKind kind;
  } cases[] = {
      {"/nonexistent/catalog", none, FailureKind::Missing},
      {"-", notJson, FailureKind::Refused},
      {"-", refused, FailureKind::Refused},  // a discipline without its name
      {"-", formatNoText, FailureKind::Refused},
  };
  for (const auto& c : cases) {
    try {
      LoadCatalogModel(c.argument, c.in);
      // Not fatal, so the cases after this one still run.
      ADD_FAILURE() << c.argument << " was read";
    } catch (const Failure& error) {
      EXPECT_EQ(error.kind(), c.kind) << error.what();
      EXPECT_FALSE(std::string(error.what()).empty());
    }
  }
}

}  // namespace
}  // namespace pevo::catalog
