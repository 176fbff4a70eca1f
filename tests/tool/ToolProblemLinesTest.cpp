// The one form in which lint and build print a problem (lint among its
// warnings, build first),
// "FILE:LINE:COLUMN: SEVERITY: MESSAGE [CODE/PATH] (record "ID", /json/pointer)":
// for each source of the table the exact line of both, a syntax error, a
// key given twice (naming its first holder by code path and line) and a
// problem of one member among them.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/ScratchDirectory.h"
#include "tests/tool/ToolRunner.h"

namespace pevo::catalog::test {
namespace {

using pevo::test::ScratchDirectory;

struct ProblemLineCase {
  const char* what;
  std::string source;
  std::string line;  // after "FILE", as lint prints it and build after its prefix
};

void PrintTo(const ProblemLineCase& problem, std::ostream* out) { *out << problem.what; }

const std::string kAuthoringStart = R"({"format": "pevo-catalog-authoring/1",
 "disciplines": [{"code": "HVAC", "name": "HVAC", "categories": [
)";

const ProblemLineCase kCases[] = {
    {"a syntax error", kAuthoringStart + "   x]}]}\n",
     ":3:4: error: not JSON: syntax error while parsing value - invalid literal; last read: '\"categories\": [<U+000A> "
     "  x'"},
    {"a number out of range", "{\"format\": \"pevo-catalog/1\",\n \"stores\": {\"x\": 1e999}}",
     ":2:18: error: not JSON: number overflow parsing '1e999'"},
    {"a member given twice", "{\"format\": \"pevo-catalog/1\",\n \"stores\": {}, \"stores\": {}}",
     ":2:16: error: duplicate member (/stores)"},
    {"a standard code given twice",
     kAuthoringStart + R"(   {"id": "C-A", "code": "A", "name": "A", "standardCode": "23-30"},
   {"id": "C-B", "code": "B", "name": "B",
    "standardCode": "23-30"}]}]}
)",
     R"(:5:5: error: standard code "23-30" is also that of HVAC/A (line 3) [HVAC/B] (record "C-B", )"
     "/disciplines/0/categories/1/standardCode)"},
    {"a property key given twice", R"({"format": "pevo-catalog-authoring/1",
 "properties": [{"key": "width", "id": "P1"},
  {"key": "width", "id": "P2"}]}
)",
     R"(:3:4: error: property key "width" is also that of property "width" (line 2) (record "P2", /properties/1/key))"},
    {"a use of an undefined property", kAuthoringStart + R"(   {"id": "C-A", "code": "A", "name": "A",
    "properties": [{"property": "widht", "instance": true}]}]}],
 "properties": [{"key": "width", "id": "P-W"}]}
)",
     R"(:4:21: error: property "widht" is not defined (did you mean "width"?) [HVAC/A] (record "C-A", )"
     "/disciplines/0/categories/0/properties/0/property)"},
    {"an allowed value that is no value", kAuthoringStart + R"(   {"id": "C-A", "code": "A", "name": "A",
    "properties": [{"property": "m", "allowed": [1, 2]}]}]}],
 "properties": [{"key": "m", "id": "P-M", "parameterType": "ValueList", "values": [{"number": 1, "text": "x"}]}]}
)",
     R"(:4:53: error: allowed value 2 is not a value of property "m" [HVAC/A] (record "C-A", )"
     "/disciplines/0/categories/0/properties/0/allowed/1)"},
    {"a record id given twice", R"({"format": "pevo-catalog/1", "stores": {"category": [
 {"class": "DIS", "id": "D", "attrs": {"1600": "D", "1603": ["A"]}},
 {"class": "CAT", "id": "A", "attrs": {"1600": "A"}},
 {"class": "CAT", "id": "A", "attrs": {"1600": "A"}}]}}
)",
     R"(:4:19: error: object id "A" of class CAT is also that of D/A (line 3) [D/A] (record "A", /stores/category/2/id))"},
    {"a value of the wrong type", R"({"format": "pevo-catalog/1", "stores": {"category": [
 {"class": "DIS", "id": "D", "attrs": {"1600": 5}}]}}
)",
     R"(:2:40: error: expected a string [D] (record "D", /stores/category/0/attrs/1600))"},
};

class ToolProblemLine : public ::testing::TestWithParam<ProblemLineCase> {};

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST_P(ToolProblemLine, IsTheSameInLintAndBuild) {
  const ScratchDirectory scratch;
  const std::string source = (scratch / "source.json").string();
  std::ofstream(source, std::ios::binary) << GetParam().source;

  const ToolRun lint = RunTool({"lint", source});
  EXPECT_EQ(lint.status, 1) << lint.out << lint.err;
  EXPECT_NE(lint.out.find(source + GetParam().line + "\n"), std::string::npos) << lint.out;

  const ToolRun build = RunTool({"build", source, "-o", (scratch / "catalog").string()});
  EXPECT_EQ(build.status, 1) << build.err;
  EXPECT_EQ(FirstLine(build.err), "pevo-catalog: " + source + GetParam().line) << build.err;
}

INSTANTIATE_TEST_SUITE_P(Table, ToolProblemLine, ::testing::ValuesIn(kCases), [](const auto& test) {
  std::string name;
  for (const char c : std::string(test.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

// From standard input a build has no file to find the places of its
// refusals in again, but a syntax error still has its line and column.
TEST(ToolProblemLineTest, OfStandardInputKeepsTheLineOfASyntaxError) {
  const ScratchDirectory scratch;
  { std::ofstream(scratch / "source.json", std::ios::binary) << kAuthoringStart + "   x]}]}\n"; }
  const ToolRun build = RunToolLine("build - -o catalog < source.json", scratch.path());
  EXPECT_EQ(FirstLine(build.err),
            "pevo-catalog: <stdin>:3:4: error: not JSON: syntax error while parsing value - "
            "invalid literal; last read: '\"categories\": [<U+000A>   x'")
      << build.err;
}

}  // namespace
}  // namespace pevo::catalog::test
