// The bundled sample catalogue: it compiles, holds a catalogue of realistic
// size and shape, and comes back whole through the authoring form.

#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"

namespace pevo::catalog {
namespace {

using nlohmann::json;

// Reads the sample source from the path the build supplies in a macro and compiles it anew for
// each test through the fixture. The tests then look only at the compiled records: their number
// and nesting, the standard codes in the mapping store, and whether they survive a trip through
// the authoring form. A file that cannot be opened makes the parser throw, so every test here
// fails in the fixture's constructor.
json ReadSample() {
  std::ifstream in(PEVO_SAMPLE_CATALOG_SOURCE);
  return json::parse(in);
}

class SampleCatalogTest : public ::testing::Test {
protected:
  SampleCatalogTest() : source(ReadSample()), records(CompileAuthoringSource(source)) {}

  // Must stay declared before records: members are initialised in declaration order, and records
  // is compiled from it.
  json source;
  json records;
};

// Depth of the deepest category below `category` (1 for a leaf).
int Depth(const json& category, const std::map<std::string, const json*>& byId) {
  int deepest = 0;
  // 1603 lists the ids of the children. A category without it is a leaf: the loop is skipped and
  // the result is 0 + 1 = 1.
  for (const auto& childId : category.at("attrs").value("1603", json::array())) {
    // An id that is not in the map makes at() throw, which fails the test. The recursion ends only
    // if no category is below itself.
    deepest = std::max(deepest, Depth(*byId.at(childId), byId));
  }
  return deepest + 1;
}

TEST_F(SampleCatalogTest, IsARealisticCatalog) {
  std::map<std::string, const json*> categories;
  std::size_t uses = 0;
  std::set<std::string> usedProperties;
  for (const auto& record : records["stores"]["category"]) {
    // The store holds disciplines (DIS) as well; the map takes categories only, and all of them
    // before any depth is measured.
    if (record["class"] == "CAT") {
      // Points into the fixture's records, which must not be changed while the map is in use.
      categories[record["id"]] = &record;
      for (const auto& entry : record["attrs"].value("1605", json::array())) {
        // Counts every use, while the set beside it counts each property once however many
        // categories use it.
        ++uses;
        usedProperties.insert(entry["property"].get<std::string>());
      }
    }
  }
  EXPECT_GE(categories.size(), 120u);
  EXPECT_GE(uses, 300u);
  EXPECT_GE(usedProperties.size(), 80u);

  std::set<std::string> disciplineCodes;
  for (const auto& record : records["stores"]["category"]) {
    if (record["class"] == "DIS") {
      disciplineCodes.insert(record["attrs"]["1600"].get<std::string>());
      int depth = 0;
      for (const auto& id : record["attrs"]["1603"]) {
        depth = std::max(depth, Depth(*categories.at(id), categories));
      }
      // The discipline itself is not counted: 3 means a category, one below it and one below that.
      EXPECT_GE(depth, 3) << record["attrs"]["1600"];
    }
  }
  // An exact match, so a further discipline in the sample fails here. The parentheses keep the
  // commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(disciplineCodes, (std::set<std::string>{"ELEC", "FIRE", "HVAC", "PLUMB"}));

  std::set<std::string> parameterTypes;
  for (const auto& record : records["stores"]["property"]) {
    parameterTypes.insert(record["attrs"]["1518"].get<std::string>());
  }
  for (const char* type :
       {"Length", "Area", "Volume", "Angle", "Slope", "Number", "Float", "Text", "YesNo", "Material", "ValueList"}) {
    EXPECT_EQ(parameterTypes.count(type), 1u) << type;
  }
}

TEST_F(SampleCatalogTest, EveryItemHasAStandardCode) {
  std::set<std::string> coded;
  std::set<std::pair<std::string, int>> codedValues;
  for (const auto& record : records["stores"]["mapping"]) {
    // A PMD record without 1509 gives its item no code and is passed over.
    if (record["class"] == "PMD" && record["attrs"].contains("1509")) {
      // With 1110 equal to 1 the record belongs to a single value, known by item id and value
      // number together. It is kept apart so that a coded value does not make its property count
      // as coded.
      if (record["attrs"]["1110"] == 1) {
        codedValues.emplace(record["attrs"]["1508"], record["attrs"]["1111"]);
      } else {
        coded.insert(record["attrs"]["1508"].get<std::string>());
      }
    }
  }
  for (const char* store : {"category", "property"}) {
    for (const auto& record : records["stores"][store]) {
      EXPECT_EQ(coded.count(record["id"]), 1u) << record["id"];
      for (const auto& value : record["attrs"].value("1604", json::array())) {
        EXPECT_EQ(codedValues.count({record["id"], value["number"]}), 1u) << record["id"];
      }
    }
  }
}

TEST_F(SampleCatalogTest, ComesBackWholeThroughTheAuthoringForm) {
  // Compares records with records, so the authoring form in between may be written differently
  // from the sample.
  EXPECT_EQ(CompileAuthoringSource(DecompileToAuthoring(records)), records);
}

}  // namespace
}  // namespace pevo::catalog
