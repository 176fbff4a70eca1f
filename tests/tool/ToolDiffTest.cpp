// The diff command run as a process: its exit status for catalogues that are
// the same, that differ and that cannot be read, over directories, sources
// and standard input in any mix.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/FileText.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/tool/ToolRunner.h"

namespace pevo::catalog::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using pevo::test::ReadAll;
using pevo::test::WriteAll;
using pevo::test::ScratchDirectory;

// The build supplies both paths: the first is a JSON source document, the second a directory with
// the built catalogue.
const std::string kSampleSource = PEVO_SAMPLE_SOURCE;
const std::string kSampleCatalog = PEVO_SAMPLE_CATALOG;

// A working directory with the sample built (sample), its source
// (sample.json) and a copy of the source with one category renamed and
// one value of a property retexted (edited.json).
class ToolDiff : public ::testing::Test {
protected:
  // Runs before each test on a fresh fixture, so a test may change its copies without touching the
  // sample or another test.
  void SetUp() override {
    fs::copy(kSampleCatalog, m_work / "sample");
    fs::copy_file(kSampleSource, m_work / "sample.json");
    json edited = json::parse(ReadAll(kSampleSource));
    // By position this is the category that the expected output calls HVAC/AIR; reordering the
    // sample would break the tests below.
    edited["disciplines"][0]["categories"][0]["name"] = "Air";
    // Iterates by reference, so that the change lands in the document itself. The property is
    // found by its key, but its value by position.
    for (json& property : edited["properties"])
      if (property["key"] == "material") property["values"][0]["text"] = "Galvanized steel";
    WriteAll(m_work / "edited.json", edited.dump());
  }

  // Takes a command line and not a list of words, so that a case can redirect standard input with
  // "<". Running in the working directory lets the cases and the expected messages use bare file
  // names.
  ToolRun Diff(const std::string& arguments) const { return RunToolLine("diff " + arguments, m_work.path()); }

  ScratchDirectory m_work;
};

// Swapping the arguments has to swap old and new as well: the renamed category reads "Air
// distribution" to "Air" one way and "Air" to "Air distribution" the other.
TEST_F(ToolDiff, ExitsZeroWhenSameAndOneWhenTheyDiffer) {
  const struct {
    std::string arguments;
    int status;
    std::string out;
  } cases[] = {
      {"sample sample.json", 0, "sample and sample.json are the same catalogue\n"},
      {"sample.json sample", 0, "sample.json and sample are the same catalogue\n"},
      {"- sample < sample.json", 0, "<stdin> and sample are the same catalogue\n"},
      {"sample edited.json", 1,
       "sample → edited.json: 2 differences (0 added, 0 removed, 2 changed)\n"
       "            added  removed  changed\n"
       "  category  0      0        1\n"
       "  value     0      0        1\n"
       "\n"
       "changed category HVAC/AIR name: \"Air distribution\" → \"Air\"\n"
       "changed value material 1 text: \"Galvanised steel\" → \"Galvanized steel\"\n"},
      // The built side keeps no property keys: the source's name the property.
      {"edited.json sample", 1,
       "edited.json → sample: 2 differences (0 added, 0 removed, 2 changed)\n"
       "            added  removed  changed\n"
       "  category  0      0        1\n"
       "  value     0      0        1\n"
       "\n"
       "changed category HVAC/AIR name: \"Air\" → \"Air distribution\"\n"
       "changed value material 1 text: \"Galvanized steel\" → \"Galvanised steel\"\n"},
  };
  for (const auto& c : cases) {
    const ToolRun run = Diff(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.err;
    EXPECT_EQ(run.out, c.out) << c.arguments;
    // A difference is a result and not an error, so standard error stays empty for status 1 too.
    EXPECT_EQ(run.err, "") << c.arguments;
  }
}

TEST_F(ToolDiff, JsonFormIsOneObject) {
  // Standard input is the second argument here, hence the new side, and is named <stdin> in the
  // answer.
  const ToolRun differ = Diff("edited.json - --json < sample.json");
  EXPECT_EQ(differ.status, 1) << differ.err;
  const json answer = json::parse(differ.out);
  EXPECT_EQ(answer["same"], false);
  EXPECT_EQ(answer["old"], "edited.json");
  EXPECT_EQ(answer["new"], "<stdin>");
  EXPECT_EQ(answer["summary"], json({{"added", 0}, {"removed", 0}, {"changed", 2}}));
  // Stops the test if the count is wrong, because the next lines index into the array.
  ASSERT_EQ(answer["changes"].size(), 2u);
  EXPECT_EQ(answer["changes"][0]["old"], "Air");
  EXPECT_EQ(answer["changes"][0]["new"], "Air distribution");

  const ToolRun same = Diff("sample sample.json --json");
  EXPECT_EQ(same.status, 0) << same.err;
  // Without differences the member is still present, as an empty array; a missing one would read
  // as null and fail.
  EXPECT_EQ(json::parse(same.out)["changes"], json::array());
}

// Trouble with either side exits by its kind: 2 when a catalogue is not
// there (or both are standard input), 1 when a source is refused, 4 when a
// directory is damaged.
TEST_F(ToolDiff, TroubleWithEitherSideExitsByItsKind) {
  WriteAll(m_work / "broken.json", "{");
  WriteAll(m_work / "refused.json", R"({"format": "pevo-catalog-authoring/1", "disciplines": [{"code": "D"}]})");
  fs::copy(kSampleCatalog, m_work / "damaged");
  std::string bytes = ReadAll(m_work / "damaged" / "Category.qpd");
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5A);
  WriteAll(m_work / "damaged" / "Category.qpd", bytes);
  fs::create_directory(m_work / "empty");

  const struct {
    std::string arguments;
    std::string message;  // in standard error
    int status;
  } cases[] = {
      {"sample missing.json", "no catalogue directory or source document at missing.json", 2},
      {"empty sample", "no catalogue at empty", 2},
      {"broken.json sample", "broken.json: not JSON", 1},
      {"sample refused.json", "refused.json: ", 1},
      {"damaged sample", "cannot read damaged", 4},
      {"sample damaged", "cannot read damaged", 4},
      {"- - < sample.json", "one of the two catalogues only", 2},
  };
  for (const auto& c : cases) {
    const ToolRun run = Diff(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments;
    EXPECT_TRUE(run.err.starts_with("pevo-catalog: ")) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.arguments;
  }
}

}  // namespace
}  // namespace pevo::catalog::test
