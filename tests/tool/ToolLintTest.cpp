// lint and build as a user meets them: lint's lines, its JSON and its exit
// statuses, and a build that names every error of its source at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/ScratchDirectory.h"
#include "tests/tool/ToolRunner.h"

namespace pevo::catalog::test {
namespace {

using pevo::test::ScratchDirectory;

// The category HVAC/AIR (id "C-AIR", line 3) with an unknown field, and the
// property P-SPARE (line 5) that no category uses.
const std::string kTwoProblems = R"({"format": "pevo-catalog-authoring/1",
 "disciplines": [{"code": "HVAC", "name": "HVAC", "categories": [
   {"id": "C-AIR", "code": "AIR", "nmae": "Air"}]}],
 "properties": [
  {"key": "spare", "id": "P-SPARE", "name": "Spare"}]}
)";

// Writes `text` under `name` in the scratch directory, replacing a file already there, and returns
// the full path for use as an argument. The stream closes on return, so the tool sees the complete
// file.
std::string Write(const ScratchDirectory& scratch, const std::string& name, const std::string& text) {
  const auto file = scratch / name;
  std::ofstream(file, std::ios::binary) << text;
  return file.string();
}

TEST(ToolLintTest, PrintsEachProblemWithItsPlaceThenASummary) {
  const ScratchDirectory scratch;
  const std::string source = Write(scratch, "source.json", kTwoProblems);
  const ToolRun run = RunTool({"lint", source});
  EXPECT_EQ(run.status, 1) << run.err;
  // Lines and columns count from 1, and a problem is placed at the object that holds it: three
  // spaces precede the category's brace, giving 3:4, and two precede the property's, giving 5:3.
  // The code path in square brackets appears only for the category, since the property lies under
  // no discipline.
  EXPECT_EQ(run.out, source +
                         R"(:3:4: error: unknown field "nmae" (did you mean "name"?) [HVAC/AIR] (record "C-AIR", )"
                         "/disciplines/0/categories/0)\n" +
                         source +
                         R"(:5:3: warning: property "spare" is used by no category (record "P-SPARE", )"
                         "/properties/0)\n" +
                         source + ": 1 error, 1 warning\n");
}

TEST(ToolLintTest, JsonHoldsEveryProblemWithItsPointerLineAndCodePath) {
  const ScratchDirectory scratch;
  const ToolRun run = RunTool({"lint", Write(scratch, "source.json", kTwoProblems), "--json"});
  EXPECT_EQ(run.status, 1) << run.err;
  const nlohmann::json report = nlohmann::json::parse(run.out);
  EXPECT_EQ(report["errors"], 1);
  EXPECT_EQ(report["warnings"], 1);
  // Stops here on a wrong count, because indexing past the end of a const array is undefined.
  ASSERT_EQ(report["diagnostics"].size(), 2u);
  // The whole object is compared, so a member added to the JSON report or dropped from it fails
  // here.
  EXPECT_EQ(report["diagnostics"][0], (nlohmann::json{{"severity", "error"},
                                                      {"message", R"(unknown field "nmae" (did you mean "name"?))"},
                                                      {"pointer", "/disciplines/0/categories/0"},
                                                      {"line", 3},
                                                      {"column", 4},
                                                      {"record", "C-AIR"},
                                                      {"codePath", "HVAC/AIR"}}));
  EXPECT_EQ(report["diagnostics"][1]["severity"], "warning");
  // A property has no code path; the member is expected as null and not left out, which lets a
  // reader of the JSON index it without a check.
  EXPECT_EQ(report["diagnostics"][1]["codePath"], nullptr);
}

TEST(ToolLintTest, ExitStatusSaysWhetherThereAreErrorsOrWithStrictWarnings) {
  const ScratchDirectory scratch;
  // The three sources give no problem, a warning alone, and an error with a warning, which is
  // enough to tell the statuses apart with and without --strict.
  const std::string clean = Write(scratch, "clean.json", R"({"format": "pevo-catalog/1", "stores": {}})");
  const std::string warned = Write(scratch, "warned.json", R"({"format": "pevo-catalog-authoring/1",
    "properties": [{"key": "spare"}]})");
  const std::string refused = Write(scratch, "refused.json", kTwoProblems);
  const std::string notJson = Write(scratch, "not.json", "{");
  // Warnings change the status only under --strict. A file that is not JSON gives 1, like any
  // other faulty source, while 2 is kept for a path where nothing exists.
  const struct {
    std::vector<std::string> arguments;
    int status;
  } cases[] = {
      {{"lint", clean}, 0},
      {{"lint", clean, "--strict"}, 0},
      {{"lint", warned}, 0},
      {{"lint", warned, "--strict"}, 1},
      {{"lint", refused}, 1},
      {{"lint", notJson}, 1},
      {{"lint", (scratch / "none").string()}, 2},
  };
  for (const auto& c : cases) {
    const ToolRun run = RunTool(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments[1] << "\n" << run.out << run.err;
  }
  EXPECT_EQ(RunTool({"lint", clean}).out, clean + ": no problems\n");
}

TEST(ToolLintTest, ReadsStandardInputAndBuiltDirectories) {
  const ScratchDirectory scratch;
  Write(scratch, "source.json", kTwoProblems);
  // Redirection needs a command line, hence RunToolLine. The problem keeps its place 3:4, with
  // <stdin> standing where the path would be.
  const ToolRun fromInput = RunToolLine("lint - < source.json", scratch.path());
  EXPECT_EQ(fromInput.status, 1);
  EXPECT_TRUE(fromInput.out.starts_with("<stdin>:3:4: error: unknown field")) << fromInput.out;

  const std::string catalog = (scratch / "catalog").string();
  ASSERT_EQ(RunTool({"build", PEVO_SAMPLE_SOURCE, "-o", catalog}).status, 0);
  // With --strict a single warning would fail, so the built sample must have neither errors nor
  // warnings.
  const ToolRun built = RunTool({"lint", catalog, "--strict"});
  EXPECT_EQ(built.status, 0) << built.out;
  EXPECT_EQ(built.out, catalog + ": no problems\n");
}

TEST(ToolBuildReportTest, ARefusedBuildNamesEveryErrorWithItsLineAndColumn) {
  const ScratchDirectory scratch;
  // Three independent faults, one in each record, so a build that stopped at the first would miss
  // the other two.
  const std::string source = Write(scratch, "bad.json", R"({"format": "pevo-catalog/1", "stores": {"category": [
 {"class": "CAT", "id": "A", "attrs": {"1108": "yes"}},
 {"class": "CTA", "id": "B", "attrs": {}},
 {"class": "CAT", "id": "C", "attrs": {"1503": 5}}]}})");
  const ToolRun run = RunTool({"build", source, "-o", (scratch / "catalog").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(
      run.err,
      "pevo-catalog: " + source + ":2:40: error: expected an integer from -32768 to 32767 " +
          R"((record "A", /stores/category/0/attrs/1108))"
          "\n" +
          "pevo-catalog: " + source +
          R"(:3:3: error: unknown record class "CTA" (did you mean "CAT"?) (record "B", /stores/category/1/class))"
          "\n" +
          "pevo-catalog: " + source +
          R"(:4:40: error: expected a string (record "C", /stores/category/2/attrs/1503))"
          "\n" +
          "nothing was written\n");
  // Even the output directory must not be created when the source is refused.
  EXPECT_FALSE(std::filesystem::exists(scratch / "catalog"));
}

// A fault in each of 1500 records: the first thousand are named, the rest
// counted.
TEST(ToolBuildReportTest, ManyErrorsAreCountedBeyondTheFirstThousand) {
  const ScratchDirectory scratch;
  nlohmann::json records = nlohmann::json::array();
  // The doubled braces around "1108" make an object with one member; a single pair would make an
  // array of two strings. Every record has the same fault under its own id, C0 to C1499.
  for (int i = 0; i < 1500; ++i)
    records.push_back({{"class", "CAT"}, {"id", "C" + std::to_string(i)}, {"attrs", {{"1108", "yes"}}}});
  const std::string source = Write(
      scratch, "bad.json", nlohmann::json{{"format", "pevo-catalog/1"}, {"stores", {{"category", records}}}}.dump());

  const ToolRun build = RunTool({"build", source, "-o", (scratch / "catalog").string()});
  EXPECT_EQ(build.status, 1);
  // 1000 named errors, one line for the 500 left over, and the closing "nothing was written" make
  // 1002 lines.
  EXPECT_EQ(std::count(build.err.begin(), build.err.end(), '\n'), 1002);
  EXPECT_TRUE(build.err.ends_with("pevo-catalog: " + source + ": 500 more errors\nnothing was written\n"));

  // Lint stops listing at the same thousand, but its summary still counts all 1500, and it reports
  // on stdout where build uses stderr.
  const ToolRun lint = RunTool({"lint", source});
  EXPECT_EQ(lint.status, 1);
  EXPECT_TRUE(lint.out.ends_with(source + ": 500 more problems not shown\n" + source + ": 1500 errors, 0 warnings\n"))
      << lint.out.substr(lint.out.size() - 200);
}

}  // namespace
}  // namespace pevo::catalog::test
