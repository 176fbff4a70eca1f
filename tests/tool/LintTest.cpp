// lint over small sources, one per problem, each found at its line with its
// code path; a source with ten problems, all reported in one run; and a
// built directory, whose problems are placed by record.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ScratchDirectory.h"
#include "tools/pevo-catalog/lint/LintEngine.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"

namespace pevo::catalog {
namespace {

using pevo::test::ScratchDirectory;

// An authoring source without problems, one item a line: HVAC/AIR (line 4)
// holds HVAC/AIR/FAN (line 5); the properties are on lines 7 and 8.
const std::string kAuthoring = R"({"format": "pevo-catalog-authoring/1",
 "disciplines": [
  {"code": "HVAC", "name": "HVAC", "categories": [
   {"code": "AIR", "name": "Air", "standardCode": "23-30", "mappedName": "AIR", "properties": ["width"], "categories": [
    {"code": "FAN", "name": "Fan", "properties": [{"property": "material", "allowed": [1]}]}]}]}],
 "properties": [
  {"key": "width", "name": "Width", "parameterType": "Length", "unitType": "mm"},
  {"key": "material", "name": "Material", "parameterType": "ValueList", "values": [{"number": 1, "text": "Steel"}]}],
 "units": [{"text": "mm", "number": 1}]}
)";

// A record-level source without problems: the discipline HVAC (line 2)
// over AIR (line 3) over FAN (line 4).
const std::string kRecords = R"({"format": "pevo-catalog/1", "stores": {"category": [
 {"class": "DIS", "id": "D", "attrs": {"1600": "HVAC", "1503": "HVAC", "1603": ["A"]}},
 {"class": "CAT", "id": "A", "attrs": {"1600": "AIR", "1603": ["B"]}},
 {"class": "CAT", "id": "B", "attrs": {"1600": "FAN"}}
]}}
)";

// `text` with each `from` replaced once by its `to`.
std::string Edited(std::string text, const std::vector<std::pair<std::string, std::string>>& edits) {
  // Edits run in order, and each searches from the start of the text the earlier ones left. An
  // edit can therefore miss its text if an earlier one has changed it.
  for (const auto& [from, to] : edits) {
    const std::size_t at = text.find(from);
    // Fails the test without stopping it; otherwise a pattern that no longer occurs would leave
    // the source unedited and the case would test nothing.
    if (at == std::string::npos)
      ADD_FAILURE() << "no " << from;
    else
      text.replace(at, from.size(), to);
  }
  return text;
}

// A chain of `length` categories under one discipline, one record a line
// from line 2 on.
std::string ChainText(int length) {
  std::string text = R"({"format": "pevo-catalog/1", "stores": {"category": [)"
                     "\n"
                     R"( {"class": "DIS", "id": "D", "attrs": {"1600": "D", "1503": "D", "1603": ["L1"]}})";
  for (int i = 1; i <= length; ++i) {
    text += ",\n {\"class\": \"CAT\", \"id\": \"L" + std::to_string(i) + "\", \"attrs\": {\"1600\": \"L" +
            std::to_string(i) + "\"";
    // The last category lists none, so the chain ends there and does not point to an id without a
    // record.
    if (i < length) text += ", \"1603\": [\"L" + std::to_string(i + 1) + "\"]";
    text += "}}";
  }
  return text + "\n]}}\n";
}

// What Reports looks for: severity and line must be equal, the message may be a part and the code
// path a start. An empty code path matches every path, so it does not prove that the item has
// none.
struct Expected {
  Severity severity;
  std::string message;  // a part of the message
  std::uint32_t line;
  std::string codePath;  // the start of the code path ("" where the item has none)
};

// Lints the text as a file, since positions are those in a file's text. Binary mode keeps the line
// breaks, and the stream closes at the end of its statement, before the linter opens the file. The
// second argument is an empty stream, as the source comes from the path.
LintResult LintText(const std::string& text) {
  const ScratchDirectory scratch;
  const auto file = scratch / "source.json";
  std::ofstream(file, std::ios::binary) << text;
  std::istringstream none;
  return LintCatalog(file.string(), none);
}

// Whether `found` holds the problem `expected`; says what it holds if not.
::testing::AssertionResult Reports(const Diagnostics& found, const Expected& expected) {
  // Collects the problems passed over, for the failure message alone. One match is enough; other
  // problems beside it do not fail the check.
  std::string all;
  for (const Diagnostic& problem : found.all()) {
    // The position is tested before its line is read, so a problem without one cannot match.
    if (problem.severity == expected.severity && problem.message.find(expected.message) != std::string::npos &&
        problem.position && problem.position->line == expected.line && problem.codePath.starts_with(expected.codePath))
      return ::testing::AssertionSuccess();
    all += "\n  " + std::to_string(problem.position ? problem.position->line : 0) + ": " + problem.message + " [" +
           problem.codePath + "]";
  }
  return ::testing::AssertionFailure() << "not found: line " << expected.line << ": " << expected.message
                                       << "\nfound:" << all;
}

// The source is a function, so its text is built while the test runs and a failed edit is reported
// under that test, not during static initialisation.
struct LintCase {
  const char* what;
  std::function<std::string()> source;
  Expected expected;
};

// GoogleTest finds this by the argument's namespace and prints the case by its description, not as
// raw bytes.
void PrintTo(const LintCase& lintCase, std::ostream* out) { *out << lintCase.what; }

using E = Severity;
// One byte more than the 256 a value text may have.
const std::string kBadValue(257, 'x');

const LintCase kCases[] = {
    // What a build refuses, with a "did you mean" for names.
    {"an unknown field",
     [] {
       // The code stays intact, so the item still has its full code path.
       return Edited(kAuthoring, {{R"("name": "Fan")", R"("nmae": "Fan")"}});
     },
     {E::kError, R"(unknown field "nmae" (did you mean "name"?))", 5, "HVAC/AIR/FAN"}},
    {"an unknown parameter type",
     [] {
       // The property stands outside the category tree, so the case expects no code path.
       return Edited(kAuthoring, {{R"("Length")", R"("Lenght")"}});
     },
     {E::kError, R"(unknown parameter type "Lenght" (did you mean "Length"?))", 7, ""}},
    {"a unit text not in the table",
     [] {
       return Edited(kAuthoring, {{R"("unitType": "mm")", R"("unitType": "nm")"}});
     },
     {E::kError, R"(unit "nm" is not in the unit table (did you mean "mm"?))", 7, ""}},
    {"an undefined property key",
     [] {
       return Edited(kAuthoring, {{R"(["width"])", R"(["widht"])"}});
     },
     {E::kError, R"(property "widht" is not defined (did you mean "width"?))", 4, "HVAC/AIR"}},
    {"an unknown record class",
     [] {
       return Edited(kRecords, {{R"("class": "CAT", "id": "B")", R"("class": "CTA", "id": "B")"}});
     },
     {E::kError, R"(unknown record class "CTA")", 4, ""}},
    {"a short out of range",
     [] {
       // 40000 fits an int but lies above 32767, the largest 16-bit signed integer.
       return Edited(kRecords, {{R"("1600": "FAN")", R"("1600": "FAN", "1108": 40000)"}});
     },
     {E::kError, "expected an integer from -32768 to 32767", 4, "HVAC/AIR/FAN"}},
    // The sub-category lists.
    {"a cycle",
     [] {
       return Edited(kRecords, {{R"("1600": "FAN")", R"("1600": "FAN", "1603": ["A"])"}});
     },
     {E::kError, "categories list one another in a cycle", 4, "HVAC/AIR/FAN"}},
    {"a dangling sub-category id",
     [] {
       // B stays valid beside X. No record X exists to carry the error, so it is placed at the
       // category that lists the id.
       return Edited(kRecords, {{R"(["B"])", R"(["B", "X"])"}});
     },
     {E::kError, R"(no category record has the id "X")", 3, "HVAC/AIR"}},
    {"a chain deeper than 128",
     [] { return ChainText(129); },
     {E::kError, "begins a chain of 129 categories", 3, "D/L1"}},
    {"converging sub-trees",
     [] {
       // B is now reached as HVAC/FAN and as HVAC/AIR/FAN. The expected path stops at "HVAC/" and
       // accepts either. The sub-tree of 1 category is B itself.
       return Edited(kRecords, {{R"(["A"])", R"(["A", "B"])"}});
     },
     {E::kWarning,
      R"(category "B" is listed 2 times (first by "D" at stores.category[0], then by "A" at )"
      R"(stores.category[1]): the readers read its sub-tree of 1 category once along each path)",
      4, "HVAC/"}},
    // Codes and mapped names.
    {"a standard code given twice",
     [] {
       return Edited(kAuthoring, {{R"("name": "Fan")", R"("name": "Fan", "standardCode": "23-30")"}});
     },
     {E::kError, R"(standard code "23-30" is also that of HVAC/AIR (line 4))", 5, "HVAC/AIR/FAN"}},
    {"a mapped name given twice",
     [] {
       return Edited(kAuthoring, {{R"("name": "Fan")", R"("name": "Fan", "mappedName": "AIR")"}});
     },
     {E::kError, R"(mapped name "AIR" is also that of HVAC/AIR (line 4))", 5, "HVAC/AIR/FAN"}},
    {"a standard code twice in records, which a build accepts",
     [] {
       return Edited(kRecords, {{"\n]}}", R"(
], "mapping": [
 {"class": "PMD", "id": "M1", "attrs": {"1508": "A", "1509": "23-30", "1100": 1, "1110": 0}},
 {"class": "PMD", "id": "M2", "attrs": {"1508": "B", "1509": "23-30", "1100": 1, "1110": 0}}]}})"}});
     },
     {E::kWarning, R"(standard code "23-30" is also that of HVAC/AIR (line 6))", 7, "HVAC/AIR/FAN"}},
    {"a code with white space at its end",
     [] {
       // The space is kept in the code path, so the expected path ends in one too.
       return Edited(kAuthoring, {{R"("code": "FAN")", R"("code": "FAN ")"}});
     },
     {E::kWarning, R"(the category code "FAN " has white space at its start or end)", 5, "HVAC/AIR/FAN "}},
    {"an empty code",
     [] {
       // With no code to show, the path takes the record's id, B, as its last part.
       return Edited(kRecords, {{R"("1600": "FAN")", R"("1600": "")"}});
     },
     {E::kWarning, "the category code is empty", 4, "HVAC/AIR/B"}},
    {"two sibling categories with one code",
     [] {
       return Edited(kRecords, {{R"("1603": ["B"])", R"("1603": ["B", "C"])"},
                                {R"({"class": "CAT", "id": "B", "attrs": {"1600": "FAN"}})",
                                 R"({"class": "CAT", "id": "B", "attrs": {"1600": "FAN"}},)"
                                 "\n"
                                 R"( {"class": "CAT", "id": "C", "attrs": {"1600": "FAN"}})"}});
     },
     {E::kWarning, R"(the code path "HVAC/AIR/FAN" also names an earlier category)", 5, "HVAC/AIR/FAN"}},
    // Properties and their values.
    {"a property no category uses",
     [] {
       return Edited(kAuthoring, {{R"("Steel"}]}],)", R"("Steel"}]}, {"key": "spare"}],)"}});
     },
     {E::kWarning, R"(property "spare" is used by no category)", 8, ""}},
    {"a value list without values",
     [] {
       // The use loses its narrowed list as well, because its value 1 no longer exists and would
       // be a second problem.
       return Edited(kAuthoring, {{R"("values": [{"number": 1, "text": "Steel"}])", R"("values": [])"},
                                  {R"({"property": "material", "allowed": [1]})", R"("material")"}});
     },
     {E::kError, R"(property "material" of parameter type "ValueList" has no values)", 8, ""}},
    {"an allowed value outside the list",
     [] {
       // The list holds value 1 alone.
       return Edited(kAuthoring, {{R"("allowed": [1])", R"("allowed": [2])"}});
     },
     {E::kError, R"(allowed value 2 is not a value of property "material")", 5, "HVAC/AIR/FAN"}},
    {"an allowed value outside the list in records, which the readers ignore",
     [] {
       // Gives FAN a use of a new property P, whose list holds value 1 but not 2. Records write
       // the allowed numbers as one text, "1;2". The same contradiction is an error in an
       // authoring source and a warning here.
       return Edited(kRecords, {{R"("1600": "FAN")", R"("1600": "FAN", "1605": [{"property": "P", "allowed": "1;2"}])"},
                                {"\n]}}", R"(
], "property": [
 {"class": "PRT", "id": "P", "attrs": {"1518": "ValueList", "1604": [{"number": 1, "text": "Steel"}]}}]}})"}});
     },
     {E::kWarning, R"(allowed value 2 is not a value of property "P": the readers ignore it)", 4, "HVAC/AIR/FAN"}},
    {"a unit type without text",
     [] {
       // The table has a text for number 1 alone. A unit given by number needs no lookup to be
       // written, so 7 is a warning, where an unknown text is an error.
       return Edited(kAuthoring, {{R"("unitType": "mm")", R"("unitType": 7)"}});
     },
     {E::kWarning, R"(unit type 7 of property "width" has no text in the unit table)", 7, ""}},
    // Texts.
    {"a text longer than its field",
     [] {
       // The pattern includes the quotes, so the new text brings its own.
       return Edited(kAuthoring, {{R"("Steel")", "\"" + kBadValue + "\""}});
     },
     {E::kError, "value text is longer than 256 bytes", 8, ""}},
    {"a control character in a text",
     [] {
       // In a raw string this is a backslash and a t, the JSON escape. The parser makes U+0009 of
       // it; a bare tab inside a JSON string would not parse.
       return Edited(kAuthoring, {{R"("name": "Fan")", R"("name": "Fan\t")"}});
     },
     {E::kWarning, "the text holds the control character U+0009", 5, "HVAC/AIR/FAN"}},
    {"DEL in a text",
     [] {
       // DEL lies above the control characters below U+0020, so a check of that range alone would
       // miss it.
       return Edited(kAuthoring, {{R"("name": "Fan")", R"("name": "F\u007Fan")"}});
     },
     {E::kWarning, "the text holds the control character U+007F", 5, "HVAC/AIR/FAN"}},
};

// Has no state of its own; it carries one case of the table into the test below.
class LintTable : public ::testing::TestWithParam<LintCase> {};

TEST_P(LintTable, ReportsTheProblemAtItsLineWithItsCodePath) {
  // The source is built here, so a pattern missing from the base text fails this case by name.
  const LintResult result = LintText(GetParam().source());
  EXPECT_TRUE(Reports(result.diagnostics, GetParam().expected));
}

// Test names may hold only letters, digits and underscores, so "a cycle" becomes "a_cycle".
// Descriptions must still differ after that, as names have to be unique.
INSTANTIATE_TEST_SUITE_P(Sources, LintTable, ::testing::ValuesIn(kCases), [](const auto& test) {
  std::string name;
  // The cast is needed because isalnum is undefined for negative values, which a plain char can
  // have.
  for (const char c : std::string(test.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

// The base for the table above: since the unedited sources report nothing, a problem found there
// comes from its edit.
TEST(LintTest, CleanSourcesHaveNoProblems) {
  EXPECT_TRUE(LintText(kAuthoring).diagnostics.all().empty());
  EXPECT_TRUE(LintText(kRecords).diagnostics.all().empty());
  // -1 is the unit type of a property without a unit, which needs no text.
  EXPECT_TRUE(LintText(Edited(kAuthoring, {{R"("unitType": "mm")", R"("unitType": -1)"}})).diagnostics.all().empty());
}

TEST(LintTest, TenProblemsAreReportedInOneRun) {
  // Eight edits make ten problems, as the one on FAN makes three: the space, the unknown field and
  // the mapped name. The edit that adds "spare" must come before the one that lengthens "Steel",
  // since its pattern starts with that text.
  const std::string source =
      Edited(kAuthoring, {{R"("name": "HVAC")", R"("name": "HVAC", "colour": "red")"},
                          {R"("name": "Air")", R"("name": "Air\u0007")"},
                          {R"("code": "FAN", "name": "Fan")", R"("code": "FAN ", "nmae": "Fan", "mappedName": "AIR")"},
                          {R"("allowed": [1])", R"("allowed": [1, 3])"},
                          {R"("Length")", R"("Lenght")"},
                          {R"("unitType": "mm")", R"("unitType": "cm")"},
                          {R"("Steel"}]}],)", R"("Steel"}]}, {"key": "spare"}],)"},
                          {R"("Steel")", "\"" + kBadValue + "\""}});
  const Diagnostics found = LintText(source).diagnostics;
  const Expected expected[] = {
      {E::kError, R"(unknown field "colour")", 3, "HVAC"},
      {E::kWarning, "control character U+0007", 4, "HVAC/AIR"},
      {E::kWarning, R"(the category code "FAN " has white space)", 5, "HVAC/AIR/FAN "},
      {E::kError, R"(unknown field "nmae")", 5, "HVAC/AIR/FAN "},
      {E::kError, R"(mapped name "AIR" is also that of)", 5, "HVAC/AIR/FAN "},
      {E::kError, R"(allowed value 3 is not a value of property "material")", 5, "HVAC/AIR/FAN "},
      {E::kError, R"(unknown parameter type "Lenght")", 7, ""},
      {E::kError, R"(unit "cm" is not in the unit table)", 7, ""},
      {E::kError, "value text is longer than 256 bytes", 8, ""},
      {E::kWarning, R"(property "spare" is used by no category)", 8, ""},
  };
  for (const Expected& problem : expected) EXPECT_TRUE(Reports(found, problem));
  // Together with the searches above, the count shows that no problem follows from another, such
  // as an extra one for the misspelt type.
  EXPECT_EQ(found.all().size(), std::size(expected));
}

TEST(LintTest, ADirectoryIsLintedAsItsDumpPlacedByRecord) {
  const ScratchDirectory scratch;
  // Both edits make problems that a build accepts: B is listed by D and by A, and its code gets
  // the character U+0001. The doubled backslash leaves a JSON escape for the parser.
  BuildCatalog(nlohmann::json::parse(Edited(kRecords, {{R"(["A"])", R"(["A", "B"])"}, {"FAN", "FAN\\u0001"}})),
               scratch.path());
  std::istringstream none;
  const LintResult result = LintCatalog(scratch.path().string(), none);
  // Fatal, like the next check: without a problem the loop would prove nothing and front() would
  // be undefined.
  ASSERT_EQ(result.diagnostics.ErrorCount(), 0u);
  ASSERT_FALSE(result.diagnostics.all().empty());
  for (const Diagnostic& problem : result.diagnostics.all()) {
    // A built directory has no source text to point into, so the record's id takes the place of
    // the line. Both problems concern B.
    EXPECT_FALSE(problem.position) << problem.message;
    EXPECT_EQ(problem.record, "B") << problem.message;
  }
  // Indexes count from 0, so B, the third category record, is 2.
  EXPECT_EQ(result.diagnostics.all().front().place, "stores.category[2]");
}

}  // namespace
}  // namespace pevo::catalog
