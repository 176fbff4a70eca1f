// The commands that read a catalogue whole (site, search, diff, export,
// properties, category --path), run as a process on catalogues the queries
// answer but the authoring form cannot write: disciplines whose mapping
// records carry a mapped name, a category under two parents, one outside
// every discipline, two items with one standard code, two disciplines with
// one code.

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/FileText.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/tool/ToolRunner.h"

namespace pevo::catalog::test {
namespace {

using pevo::test::ReadAll;
namespace fs = std::filesystem;
using nlohmann::json;

// The small catalogue: category store [D-HVAC, D-WS, C-DUCT, C-ROUND, -ODD
// (in no discipline)]; mapping store [C-DUCT, P-MAT, P-MAT value 3, D-HVAC,
// mm, m²].
json SmallRecords() { return json::parse(ReadAll(PEVO_TOOL_TEST_DATA "/small-catalog.json")); }

// One case of the parameterised test. `change` edits the parsed small catalogue in place before it
// is written and built. `reported` left empty makes the report check pass for any report, because
// `find("")` gives 0, so a case that expects no particular line needs no special path in the test.
struct OddCatalog {
  const char* name;
  std::function<void(json&)> change;
  const char* reported = "";  // a line the bSDD export's report holds
};

// `change` addresses records by their index in the small catalogue's arrays, so reordering that
// file breaks these cases. Every case but CategoryOutsideEveryDiscipline first erases category
// record 4 (-ODD), so that the oddity under test is the one its name gives.
const OddCatalog kOddCatalogs[] = {
    {"DisciplinesWithMappedNames",
     [](json& r) {
       // Record 4 is the last of the store, so erasing it leaves the indexes 0 to 3 as they were.
       r["stores"]["category"].erase(4);
       r["stores"]["mapping"][3]["attrs"]["1507"] = "HVAC system";
       // D-HVAC already has a mapping record, which the line above extends; D-WS has none in the
       // small catalogue, so a whole one is added for it.
       r["stores"]["mapping"].push_back(
           json{{"class", "PMD"},
                {"id", "M5"},
                {"attrs", {{"1508", "D-WS"}, {"1509", "40"}, {"1507", "Water"}, {"1100", 1}, {"1110", 0}}}});
     }},
    {"DisciplinesWithoutMappedNames", [](json& r) { r["stores"]["category"].erase(4); }},
    {"CategoryUnderTwoParents",
     [](json& r) {
       r["stores"]["category"].erase(4);
       // The braces make a JSON array of one element, not a string, and replace the whole 1603
       // list of D-WS. C-ROUND keeps its place under C-DUCT, which gives it two parents.
       r["stores"]["category"][1]["attrs"]["1603"] = {"C-ROUND"};
     }},
    {"CategoryOutsideEveryDiscipline", [](json&) {},
     "category -ODD: outside every discipline, not carried (written as a class without a parent)"},
    {"TwoItemsWithOneStandardCode",
     [](json& r) {
       r["stores"]["category"].erase(4);
       // Both objects get the same 1509 value, one a category and the other a property. The record
       // ids are derived from the object, M-C-ROUND and M-P-WIDTH, so that they stay distinct, and
       // 1100 is 1 for the first and 0 for the second.
       for (const char* object : {"C-ROUND", "P-WIDTH"}) {
         r["stores"]["mapping"].push_back(json{
             {"class", "PMD"},
             {"id", std::string("M-") + object},
             {"attrs", {{"1508", object}, {"1509", "30-12.20"}, {"1100", object[0] == 'C' ? 1 : 0}, {"1110", 0}}}});
       }
     },
     "category HVAC/30-12/C-ROUND: standardCode not carried"},
    {"TwoDisciplinesWithOneCode",
     [](json& r) {
       r["stores"]["category"].erase(4);
       // The new discipline repeats the code HVAC under an id of its own. It has no 1603 list, so
       // the path HVAC/30-12 must still lead to the category under D-HVAC.
       r["stores"]["category"].push_back(
           json{{"class", "DIS"}, {"id", "D-HVAC2"}, {"attrs", {{"1600", "HVAC"}, {"1503", "Again"}}}});
     }},
};

class OddCatalogs : public ::testing::TestWithParam<OddCatalog> {
protected:
  // Builds the catalogue afresh for each case, before the test body runs. A failed build is
  // recorded with EXPECT, since ASSERT returns from its function and cannot be used in a
  // constructor; the body then still runs and may fail in turn.
  OddCatalogs() {
    json records = SmallRecords();
    GetParam().change(records);
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before the tool is started on it.
    std::ofstream(Source()) << records.dump();
    const ToolRun run = RunTool({"build", Source(), "-o", Catalog()});
    EXPECT_EQ(run.status, 0) << run.err;
  }
  std::string Source() const { return (m_scratch.path() / "source.json").string(); }
  std::string Catalog() const { return (m_scratch.path() / "catalog").string(); }
  fs::path Scratch() const { return m_scratch.path(); }
  // The tool run with `arguments`, which must succeed.
  ToolRun Succeeds(const std::vector<std::string>& arguments) const {
    // The result is returned even after a failure, because ASSERT needs a function returning void.
    // `arguments` must not be empty, as its first element labels the message.
    const ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.status, 0) << arguments[0] << ": " << run.err;
    return run;
  }

  // As a member it is constructed before the constructor's body, which already needs its path
  // through Source() and Catalog().
  pevo::test::ScratchDirectory m_scratch;
};

TEST_P(OddCatalogs, EveryCommandThatReadsTheCatalogueWholeWorks) {
  const fs::path site = Scratch() / "site";
  Succeeds({"site", Catalog(), "-o", site.string()});
  EXPECT_TRUE(fs::is_regular_file(site / "index.html"));
  const json hits = json::parse(Succeeds({"--catalog", Catalog(), "search", "round", "--json"}).out);
  // One hit also where C-ROUND stands under two parents: a search counts the category, not its
  // places.
  EXPECT_EQ(hits["total"], 1) << hits.dump();
  // A diff that finds changes exits with 1, as the tests below show, so status 0 here means that
  // no difference was found, not merely that the command ran.
  EXPECT_EQ(Succeeds({"diff", Catalog(), Source()}).status, 0) << "a directory and its source are one catalogue";
  const fs::path report = Scratch() / "report.txt";
  Succeeds({"export", Catalog(), "--to", "bsdd", "--organization", "o", "--dictionary-code", "d", "-o",
            (Scratch() / "bsdd.json").string(), "--report", report.string()});
  EXPECT_TRUE(json::parse(ReadAll(Scratch() / "bsdd.json")).contains("Classes"));
  // Bears on the two cases that set `reported`; the whole report is printed when the line is not
  // in it.
  EXPECT_NE(ReadAll(report).find(GetParam().reported), std::string::npos) << ReadAll(report);
  Succeeds({"export", Catalog(), "--to", "csv", "-o", (Scratch() / "csv").string()});
  EXPECT_TRUE(fs::is_regular_file(Scratch() / "csv" / "categories.csv"));
  const json properties = json::parse(Succeeds({"--catalog", Catalog(), "properties", "--json"}).out);
  // Fatal, because the next line indexes element 1 of a const array, which nlohmann::json does not
  // check for range.
  ASSERT_EQ(properties["properties"].size(), 2U);
  EXPECT_EQ(properties["properties"][1]["categories"], 1) << "P-MAT is used by one category";
  const json category =
      json::parse(Succeeds({"--catalog", Catalog(), "category", "--path", "HVAC/30-12", "--json"}).out);
  // The path is made of codes, 30-12 being that of C-DUCT, while the answer is checked by id. With
  // two disciplines coded HVAC the lookup must still reach this category.
  EXPECT_EQ(category["category"]["id"], "C-DUCT");
}

// The case's name becomes part of the test's name unchanged, so it must be unique in the table and
// hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ToolOddCatalogs, OddCatalogs, ::testing::ValuesIn(kOddCatalogs),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The built catalogue of the small source changed by `change`, in `at`.
std::string BuildChanged(const fs::path& at, const std::function<void(json&)>& change) {
  json records = SmallRecords();
  change(records);
  // The source lies beside the built directory: for `at` ending in "two" it is "two.json". Two
  // catalogues in one scratch directory therefore need different names.
  const fs::path source = at.string() + ".json";
  std::ofstream(source) << records.dump();
  const ToolRun run = RunTool({"build", source.string(), "-o", at.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  return at.string();
}

// Looks at file names directly in `directory`, case-sensitively, and gives full paths. The
// iteration order is unspecified, so callers assert a size of one before they take the first.
std::vector<std::string> PagesNamed(const fs::path& directory, const std::string& part) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory))
    if (entry.path().filename().string().find(part) != std::string::npos) names.push_back(entry.path().string());
  return names;
}

// Unlike the table's case of the same shape, this one keeps -ODD in the catalogue and looks at
// what each output says about the second place.
TEST(ToolOddCatalogs, ACategoryUnderTwoParentsIsShownUnderEachAndCountedOnce) {
  pevo::test::ScratchDirectory work;
  const std::string catalog =
      BuildChanged(work.path() / "two", [](json& r) { r["stores"]["category"][1]["attrs"]["1603"] = {"C-ROUND"}; });
  ASSERT_EQ(RunTool({"site", catalog, "-o", (work.path() / "site").string()}).status, 0);
  const auto pages = PagesNamed(work.path() / "site" / "categories", "round");
  ASSERT_EQ(pages.size(), 1U) << "one page for the category";
  const auto water = PagesNamed(work.path() / "site" / "disciplines", "ws");
  ASSERT_EQ(water.size(), 1U);
  // The discipline's page must name the very file found above, so a second page or a dead link
  // under WS would show.
  EXPECT_NE(ReadAll(water[0]).find(fs::path(pages[0]).filename().string()), std::string::npos)
      << "the second parent links to that page";

  const ToolRun bsdd =
      RunTool({"export", catalog, "--to", "bsdd", "--organization", "o", "--dictionary-code", "d", "-o",
               (work.path() / "bsdd.json").string(), "--report", (work.path() / "report").string()});
  ASSERT_EQ(bsdd.status, 0) << bsdd.err;
  EXPECT_NE(ReadAll(work.path() / "report").find("WS/C-ROUND: its place under a second parent not carried"),
            std::string::npos);
  const ToolRun csv = RunTool({"export", catalog, "--to", "csv", "-o", (work.path() / "csv").string()});
  ASSERT_EQ(csv.status, 0) << csv.err;
  // No --report is given to this export, so the notice is expected on standard error, as a
  // warning.
  EXPECT_NE(csv.err.find("warning: category WS/C-ROUND: its place under a second parent not carried"),
            std::string::npos);

  // Built from the unchanged records, so that the 1603 list of D-WS is the one difference between
  // the two catalogues.
  const std::string once = BuildChanged(work.path() / "once", [](json&) {});
  const ToolRun diff = RunTool({"diff", once, catalog});
  EXPECT_EQ(diff.status, 1) << diff.out << diff.err;
  // A person reads the category by its code path at its first place; the JSON keeps its id.
  EXPECT_NE(diff.out.find("changed discipline WS alsoLists: (none) → \"HVAC/30-12/C-ROUND\""), std::string::npos)
      << diff.out;
  const json changes = json::parse(RunTool({"diff", once, catalog, "--json"}).out)["changes"];
  // The second place counts as one change, that of the discipline's list, and not as a category
  // added or changed as well.
  ASSERT_EQ(changes.size(), 1U);
  EXPECT_EQ(changes[0]["new"], "C-ROUND");
}

TEST(ToolOddCatalogs, ACategoryOutsideEveryDisciplineIsShownAndCompared) {
  pevo::test::ScratchDirectory work;
  // Record 4 is -ODD. The code LOOSE gives it a path and page name that differ from its id, so the
  // checks below can tell the two apart.
  const auto loose = [](json& r) { r["stores"]["category"][4]["attrs"]["1600"] = "LOOSE"; };
  const std::string catalog = BuildChanged(work.path() / "loose", loose);
  ASSERT_EQ(RunTool({"site", catalog, "-o", (work.path() / "site").string()}).status, 0);
  EXPECT_EQ(PagesNamed(work.path() / "site" / "categories", "loose").size(), 1U);
  // The site gathers such categories on a page of its own among the disciplines, so they can still
  // be reached.
  EXPECT_EQ(PagesNamed(work.path() / "site" / "disciplines", "outside-every-discipline").size(), 1U);
  const json hits = json::parse(RunTool({"--catalog", catalog, "search", "odd", "--json"}).out);
  ASSERT_EQ(hits["total"], 1) << hits.dump();
  EXPECT_EQ(hits["hits"][0]["path"], "LOOSE") << "a code path that begins at the category";
  // Feeds the path that the search printed back to the tool: a path without a discipline must be
  // accepted as well as shown.
  const ToolRun found = RunTool({"--catalog", catalog, "category", "--path", "LOOSE", "--json"});
  EXPECT_EQ(found.status, 0) << found.err;
  EXPECT_EQ(json::parse(found.out)["category"]["id"], "-ODD");

  // `loose` is applied here too, so both sides have the code LOOSE and the diff is left with the
  // name alone, "Odd" against "Odd one". Capturing it by reference is fine, as BuildChanged calls
  // the function before it returns.
  const std::string renamed = BuildChanged(work.path() / "renamed", [&loose](json& r) {
    loose(r);
    r["stores"]["category"][4]["attrs"]["1503"] = "Odd one";
  });
  const ToolRun diff = RunTool({"diff", catalog, renamed});
  EXPECT_EQ(diff.status, 1);
  EXPECT_NE(diff.out.find("changed category LOOSE name: \"Odd\" → \"Odd one\""), std::string::npos) << diff.out;
}

}  // namespace
}  // namespace pevo::catalog::test
