// The search command of the built tool on the sample catalogue: its table,
// its JSON, the catalogue it reads, and its exit statuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/tool/ToolRunner.h"

namespace pevo::catalog::test {
namespace {

// Runs the search command on the sample in both of its forms: the source document, passed with
// --in, and the catalogue built from it, passed with --catalog. The paths come from build macros,
// and nothing here writes to either, so the tests can run in any order. One test pins the table,
// one the JSON hits, and one the exit statuses with their messages.
const std::string kSampleSource = PEVO_SAMPLE_SOURCE;
const std::string kSampleCatalog = PEVO_SAMPLE_CATALOG;

// Each column is as wide as its longest cell plus two spaces, so "HVAC/AIR/DUCT/RECT" with 18
// characters puts the next column 20 further on. A longer path in the expected row would shift the
// header too.
TEST(ToolSearchTest, TableShowsKindPathFieldTextAndIdThenTheCount) {
  const ToolRun run = RunTool({"--catalog", kSampleCatalog, "search", "Rectangular", "duct"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(
      run.out.starts_with("kind      path                field  text              id\n"
                          "category  HVAC/AIR/DUCT/RECT  name   Rectangular duct  "
                          "8a83146f-6b42-5b4c-b701-4827e4c43c50\n"))
      << run.out;
  EXPECT_TRUE(run.out.ends_with("\n1 hit\n")) << run.out;

  const ToolRun limited = RunTool({"--catalog", kSampleCatalog, "search", "duct", "--limit", "2"});
  ASSERT_EQ(limited.status, 0) << limited.err;
  // The total is left open, so the sample may gain more ducts without breaking this check.
  EXPECT_NE(limited.out.find("\n2 of "), std::string::npos) << limited.out;
  EXPECT_TRUE(limited.out.ends_with(" hits shown (--limit 0 shows all)\n")) << limited.out;
}

// Two separate arguments form one query, "filter class", and it counts as an exact match of the
// code filter_class.
TEST(ToolSearchTest, JsonNamesEachHitAndHowItMatched) {
  const ToolRun run = RunTool({"search", "filter", "class", "--in", kSampleSource, "--kind", "property", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto answer = nlohmann::json::parse(run.out);
  EXPECT_EQ(answer["query"], "filter class");
  EXPECT_EQ(answer["total"], 1);
  // Must stay an ASSERT: indexing a const JSON array beyond its end is undefined, so an empty list
  // has to stop the test here.
  ASSERT_EQ(answer["hits"].size(), 1u);
  EXPECT_EQ(answer["hits"][0], nlohmann::json::parse(R"({"kind": "property", "path": "filter_class",
      "id": "843dcb2a-8087-5a3a-b80f-4f1264755c00", "field": "code", "text": "filter_class",
      "match": "exactCode"})"));

  const ToolRun value = RunTool({"--catalog", kSampleCatalog, "search", "epm10", "--kind", "value", "--json"});
  ASSERT_EQ(value.status, 0) << value.err;
  // `auto` copies the hit out of the parsed document, which is a temporary that ends with this
  // statement; a reference would dangle.
  const auto hit = nlohmann::json::parse(value.out)["hits"][0];
  EXPECT_EQ(hit["path"], "843dcb2a-8087-5a3a-b80f-4f1264755c00#2");  // a built catalogue keeps no keys
  EXPECT_EQ(hit["number"], 2);
  EXPECT_EQ(hit["text"], "ISO ePM10 50 %");
}

// No hit exits with 1, a bad request or a missing catalogue with 2. Standard output is compared as
// exact text, which also fixes the JSON's key order and indentation.
TEST(ToolSearchTest, ExitStatusTellsHitsNoHitAndTrouble) {
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::string err;
  } cases[] = {
      {{"--catalog", kSampleCatalog, "search", "xyzzy"}, 1, "no hit for \"xyzzy\"\n", ""},
      {{"--catalog", kSampleCatalog, "search", "duct", "xyzzy", "--json"},
       1,
       "{\n  \"query\": \"duct xyzzy\",\n  \"total\": 0,\n  \"hits\": []\n}\n",
       ""},
      {{"--catalog", kSampleCatalog, "search", "%"}, 2, "", "holds no word"},
      {{"--catalog", kSampleCatalog, "search", "duct", "--kind", "unit"}, 2, "", "--kind"},
      {{"--catalog", kSampleCatalog, "search"}, 2, "", "TEXT is required"},
      {{"--catalog", kSampleCatalog, "search", "duct", "--limit", "-1"}, 2, "", "expected a decimal number of hits"},
      {{"--catalog", "/nonexistent-catalogue", "search", "duct"}, 2, "", "no catalogue at /nonexistent-catalogue"},
      {{"search", "duct", "--in", "/nonexistent-source"}, 2, "", "no catalogue directory or source document"},
  };
  for (const auto& c : cases) {
    const ToolRun run = RunTool(c.arguments);
    const std::string shown = c.arguments.back();
    EXPECT_EQ(run.status, c.status) << shown << ": " << run.err;
    EXPECT_EQ(run.out, c.out) << shown;
    // An empty expected text is found in any string, so the rows with "" check nothing about
    // standard error.
    EXPECT_NE(run.err.find(c.err), std::string::npos) << shown << ": " << run.err;
  }
}

}  // namespace
}  // namespace pevo::catalog::test
