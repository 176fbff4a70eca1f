// The query commands of the built tool, end to end, on one small catalogue
// built by the tool itself: each command's JSON and exit status.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ScratchDirectory.h"
#include "tests/tool/ToolRunner.h"

namespace pevo::catalog::test {
namespace {

using nlohmann::json;
using pevo::test::ScratchDirectory;

// The catalogue of data/small-catalog.json, built once for the suite.
class SmallCatalog {
public:
  // The first caller builds the catalogue and later ones get the same path, since a function-local
  // static is initialised once. A failed build is reported against the test that asked first and
  // isn't tried again, so the tests after it run on whatever is there.
  static const std::string& Directory() {
    // The pointer is static so that the ScratchDirectory object lives until the process ends, and
    // no single test's end takes the catalogue from the others.
    static const std::unique_ptr<ScratchDirectory> directory = [] {
      auto made = std::make_unique<ScratchDirectory>();
      const ToolRun run =
          RunTool({"build", PEVO_TOOL_TEST_DATA "/small-catalog.json", "-o", (*made / "catalog").string()});
      EXPECT_EQ(run.status, 0) << run.err;
      return made;
    }();
    // Static as well, so the returned reference and the c_str() taken from it stay valid for the
    // whole run.
    static const std::string path = (*directory / "catalog").string();
    return path;
  }
};

// The leaf of the tree. Its empty standardCode is why asking for the code of C-ROUND is a miss
// with status 1, and its empty code is shown as "-" in the people form.
json Round() {
  return json::parse(R"({"id": "C-ROUND", "parentId": "", "code": "", "name": "Round duct", "desc": "Round duct",
    "mappedId": "", "standardCode": "", "order": 0, "technicalCurve": true, "computeSpecification": false,
    "categories": [], "properties": []})");
}

// P-MAT as the duct adapts it: flags from the duct's entry, values narrowed
// to the allowed 1 and 3.
json MaterialInDuct() {
  return json::parse(R"({"id": "P-MAT", "name": "Material", "groupName": "", "desc": "", "storageType": 1,
    "unitType": -1, "displayType": 16, "parameterType": "ValueList", "editableInPP": true, "visibleInPP": true,
    "instanceParam": false, "basicProperty": false, "standardCode": "30-12.20.01", "mappedId": "MaterialMapped",
    "order": 1, "enumValues": [{"number": 1, "text": "Steel"}, {"number": 3, "text": "PVC"}],
    "enumValueStandardCodes": [{"code": "30-12.20.01.3", "number": 3}]})");
}

json Width() {
  return json::parse(R"({"id": "P-WIDTH", "name": "Width", "groupName": "Dimensions", "desc": "Nominal width",
    "storageType": 3, "unitType": 1, "displayType": 4, "parameterType": "Length", "editableInPP": false,
    "visibleInPP": true, "instanceParam": true, "basicProperty": true, "standardCode": "", "mappedId": "",
    "order": 0, "enumValues": [], "enumValueStandardCodes": []})");
}

// The expected duct, nested as the tool prints it: its own fields are parsed first, then the
// subcategory and properties are attached from their own builders, so a change to one of those
// shows in each answer that holds it.
json Duct() {
  json duct = json::parse(R"({"id": "C-DUCT", "parentId": "", "code": "30-12", "name": "Duct", "desc": "Air duct",
    "mappedId": "Duct", "standardCode": "30-12.20", "order": 0, "technicalCurve": false,
    "computeSpecification": true})");
  duct["categories"] = json::array({Round()});
  // Arrays compare element by element, so this sequence is part of the expectation: Material comes
  // first although its order is 1 and the order of Width is 0.
  duct["properties"] = json::array({MaterialInDuct(), Width()});
  return duct;
}

// The standard code is a parameter because the two commands answer differently: "disciplines"
// gives "30" for HVAC, "discipline HVAC" gives an empty one. The rest of the tree is the same in
// both.
json Hvac(const std::string& standardCode) {
  json hvac = json::parse(R"({"id": "D-HVAC", "code": "HVAC", "name": "Heating and ventilation",
    "desc": "Air systems", "order": 1})");
  hvac["standardCode"] = standardCode;
  hvac["categories"] = json::array({Duct()});
  return hvac;
}

// P-MAT on its own: the flags and order of a new property, every value.
json MaterialAlone() {
  // Starts from the duct's version, so the fields not overridden below, such as the name, the
  // mapped name and the value codes, are expected to be the same in both answers.
  json material = MaterialInDuct();
  material["editableInPP"] = false;
  material["basicProperty"] = true;
  material["order"] = 0;
  // Value 2, Zinc, is back here: it is the one the duct's narrowing to 1 and 3 leaves out.
  material["enumValues"] = json::parse(R"([{"number": 1, "text": "Steel"}, {"number": 2, "text": "Zinc"},
                                           {"number": 3, "text": "PVC"}])");
  return material;
}

// What a category miss prints: each key is still present, with empty or false values, beside
// "result": false. The -ODD case also starts from it and fills in three fields.
json EmptyCategory() {
  return json::parse(R"({"id": "", "parentId": "", "code": "", "name": "", "desc": "", "mappedId": "",
    "standardCode": "", "order": 0, "technicalCurve": false, "computeSpecification": false, "categories": [],
    "properties": []})");
}

// A property miss isn't all zeros: storageType is 6, unitType -1, parameterType "Invalid", and
// visibleInPP and basicProperty are true.
json EmptyProperty() {
  return json::parse(R"({"id": "", "name": "", "groupName": "", "desc": "", "storageType": 6, "unitType": -1,
    "displayType": 0, "parameterType": "Invalid", "editableInPP": false, "visibleInPP": true,
    "instanceParam": false, "basicProperty": true, "standardCode": "", "mappedId": "", "order": 0,
    "enumValues": [], "enumValueStandardCodes": []})");
}

struct QueryCase {
  // Also the source of the test's name through TestName, so it must stay unique once punctuation
  // and spaces have become underscores.
  const char* what;
  std::vector<std::string> arguments;  // after --catalog DIR, before --json
  int status;
  // A function, so that the JSON is parsed when the case runs and not while the namespace-scope
  // table is being initialised.
  std::function<json()> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// QueryCase. Without it a failing parameter would be shown as raw bytes.
void PrintTo(const QueryCase& query, std::ostream* out) { *out << query.what; }

// The braces hold pairs that begin with a string, which nlohmann::json reads as an object:
// Answer(false, "code", "") is {"result": false, "code": ""}.
json Answer(bool result, const char* key, json value) { return json{{"result", result}, {key, std::move(value)}}; }

// In each row status is 0 where the answer's result is true and 1 where it is false. Category and
// property codes are looked up apart: 30-12.20 is the duct's and 30-12.20.01 is Material's, and
// each misses when asked of the other kind.
const QueryCase kQueries[] = {
    {"every discipline",
     {"disciplines"},
     0,
     [] {
       json water = json::parse(R"({"id": "D-WS", "code": "WS", "name": "Water supply", "desc": "",
         "standardCode": "", "order": 2, "categories": []})");
       return Answer(true, "disciplines", json::array({Hvac("30"), water}));
     }},
    {"one discipline", {"discipline", "HVAC"}, 0, [] { return Answer(true, "discipline", Hvac("")); }},
    {"no such discipline",
     {"discipline", "XX"},
     1,
     [] {
       return Answer(false, "discipline", json::parse(R"({"id": "", "code": "", "name": "", "desc": "",
         "standardCode": "", "order": 0, "categories": []})"));
     }},
    {"category by id", {"category", "C-DUCT"}, 0, [] { return Answer(true, "category", Duct()); }},
    {"category by mapped name",
     {"category", "--mapped-name", "Duct"},
     0,
     [] { return Answer(true, "category", Duct()); }},
    {"category by standard code",
     {"category", "--standard-code", "30-12.20"},
     0,
     [] { return Answer(true, "category", Duct()); }},
    {"a property's code names no category",
     {"category", "--standard-code", "30-12.20.01"},
     1,
     [] { return Answer(false, "category", EmptyCategory()); }},
    {"a key after --",
     {"category", "--", "-ODD"},
     0,
     [] {
       // The id begins with a dash, so it is passed after "--" to be taken as a key and not as an
       // option.
       json odd = EmptyCategory();
       odd["id"] = "-ODD";
       odd["name"] = "Odd";
       odd["technicalCurve"] = true;
       return Answer(true, "category", odd);
     }},
    {"property by standard code",
     {"property", "--standard-code", "30-12.20.01"},
     0,
     [] { return Answer(true, "property", MaterialAlone()); }},
    {"a category's code names no property",
     {"property", "--standard-code", "30-12.20"},
     1,
     [] { return Answer(false, "property", EmptyProperty()); }},
    {"code of a category", {"code", "--category", "C-DUCT"}, 0, [] { return Answer(true, "code", "30-12.20"); }},
    {"no code for a category", {"code", "--category", "C-ROUND"}, 1, [] { return Answer(false, "code", ""); }},
    {"code of a property", {"code", "--property", "P-MAT"}, 0, [] { return Answer(true, "code", "30-12.20.01"); }},
    {"most negative value asks for the property's own code",
     {"code", "--property", "P-MAT", "--value", "-2147483648"},
     0,
     [] { return Answer(true, "code", "30-12.20.01"); }},
    {"code of a value",
     {"code", "--property", "P-MAT", "--value", "3"},
     0,
     [] { return Answer(true, "code", "30-12.20.01.3"); }},
    {"value numbers are decimal",
     {"code", "--property", "P-MAT", "--value", "03"},
     0,
     [] { return Answer(true, "code", "30-12.20.01.3"); }},
    {"no code for a value",
     {"code", "--property", "P-MAT", "--value", "2"},
     1,
     [] { return Answer(false, "code", ""); }},
    {"units in text order",
     {"units"},
     0,
     [] {
       return Answer(true, "units", json::parse(R"([{"text": "mm", "number": 1}, {"text": "m\u00b2", "number": 2}])"));
     }},
};

std::string TestName(const std::string& what) {
  std::string name;
  // GoogleTest takes only letters, digits and underscores in a name: "a key after --" becomes
  // "a_key_after___". The cast is needed because isalnum is undefined for a negative char.
  for (const char c : what) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

class ToolQuery : public ::testing::TestWithParam<QueryCase> {};

TEST_P(ToolQuery, PrintsTheAnswerAndItsStatus) {
  const QueryCase& query = GetParam();
  // The option and its directory take places 0 and 1 and the command place 2, so begin() + 3 below
  // is just behind the command: category --json -- -ODD.
  std::vector<std::string> arguments = {"--catalog", SmallCatalog::Directory()};
  arguments.insert(arguments.end(), query.arguments.begin(), query.arguments.end());
  // --json after the key, except where -- has ended the options.
  if (std::find(arguments.begin(), arguments.end(), "--") == arguments.end())
    arguments.push_back("--json");
  else
    arguments.insert(arguments.begin() + 3, "--json");
  const ToolRun run = RunTool(arguments);
  EXPECT_EQ(run.status, query.status) << run.err;
  // Compared as parsed values, so spacing and the order of keys don't matter but the order of
  // arrays does. Output that isn't JSON makes parse throw, which fails the case.
  EXPECT_EQ(json::parse(run.out), query.expected()) << run.out;
}

// The names read like Commands/ToolQuery.PrintsTheAnswerAndItsStatus/every_discipline, so one row
// can be run with a filter.
INSTANTIATE_TEST_SUITE_P(Commands, ToolQuery, ::testing::ValuesIn(kQueries),
                         [](const auto& test) { return TestName(test.param.what); });

TEST(ToolQueries, ThePeopleFormShowsTreesAndTables) {
  const ToolRun tree = RunTool({"--catalog", SmallCatalog::Directory(), "disciplines"});
  EXPECT_EQ(tree.status, 0) << tree.err;
  EXPECT_NE(tree.out.find("HVAC  Heating and ventilation  [30]"), std::string::npos) << tree.out;
  // Each level is indented by two more spaces, so the text runs over the line's end to show that
  // Round duct stands beneath Duct.
  EXPECT_NE(tree.out.find("\n  30-12  Duct  [30-12.20]  2 properties  (id C-DUCT)\n    -  Round duct"),
            std::string::npos)
      << tree.out;
  const ToolRun category = RunTool({"--catalog", SmallCatalog::Directory(), "category", "C-DUCT"});
  EXPECT_EQ(category.status, 0) << category.err;
  EXPECT_NE(category.out.find("ValueList (16)"), std::string::npos) << category.out;
  // The duct's narrowed list, without 2=Zinc.
  EXPECT_NE(category.out.find("1=Steel, 3=PVC"), std::string::npos) << category.out;
  const ToolRun missing = RunTool({"--catalog", SmallCatalog::Directory(), "discipline", "XX"});
  EXPECT_EQ(missing.status, 1);
  // The whole output is compared: a miss is reported on standard output.
  EXPECT_EQ(missing.out, "no discipline with code \"XX\"\n");
}

// A miss still prints its miss and exits 1; the error stream suggests what
// was probably meant, when something is near enough.
TEST(ToolQueries, AMissSuggestsTheCodeOrPathMeant) {
  struct Case {
    std::vector<std::string> query;
    std::string hint;  // "" for none
  };
  // The near misses differ by letter case (hvac), by one letter (HVAK) or by one digit (30-13). XX
  // and PLUMB/DRAIN are near nothing and get no hint.
  const std::vector<Case> cases = {
      {{"discipline", "hvac"}, "pevo-catalog: did you mean \"HVAC\"?\n"},
      {{"discipline", "HVAK"}, "pevo-catalog: did you mean \"HVAC\"?\n"},
      {{"discipline", "XX"}, ""},
      {{"category", "--path", "hvac/30-12"}, "pevo-catalog: did you mean \"HVAC/30-12\"?\n"},
      {{"category", "--path", "HVAC/30-13", "--json"}, "pevo-catalog: did you mean \"HVAC/30-12\"?\n"},
      {{"category", "--path", "PLUMB/DRAIN"}, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--catalog", SmallCatalog::Directory()};
    arguments.insert(arguments.end(), c.query.begin(), c.query.end());
    const ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.status, 1) << c.query[1];
    // Whole text again, so an empty hint also demands an empty error stream. With --json the hint
    // still goes there, apart from the JSON.
    EXPECT_EQ(run.err, c.hint) << c.query[1];
  }
}

TEST(ToolQueries, TheEnvironmentNamesTheCatalogWithoutTheOption) {
  // Set in this process and inherited by the tool, then put back when the test ends. The command
  // below names no directory itself.
  const ScopedEnvironment environment("PEVO_CATALOG_DIR", SmallCatalog::Directory().c_str());
  const ToolRun run = RunTool({"code", "--category", "C-DUCT", "--json"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(json::parse(run.out), Answer(true, "code", "30-12.20"));
}

}  // namespace
}  // namespace pevo::catalog::test
