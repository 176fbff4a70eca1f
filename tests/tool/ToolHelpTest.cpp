// What the tool tells about itself: its version, the command a mistyped one
// probably meant, and the examples of its help, each of which runs on the
// sample catalogue. And build reading its source from standard input.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/qbase/format/FileLayout.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/tool/ToolRunner.h"

namespace pevo::catalog::test {
namespace {

using pevo::test::ScratchDirectory;

const std::string kSampleSource = PEVO_SAMPLE_SOURCE;
const std::string kSampleCatalog = PEVO_SAMPLE_CATALOG;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines of the section of `help` headed `heading`, up to the blank line
// that ends it.
std::vector<std::string> SectionLines(const std::string& help, const std::string& heading) {
  std::vector<std::string> section;
  bool inside = false;
  for (const std::string& line : Lines(help)) {
    if (inside && line.empty()) break;
    if (inside) section.push_back(line);
    if (line == heading) inside = true;
  }
  return section;
}

TEST(ToolHelpTest, VersionNamesTheToolAndTheCatalogueFormat) {
  const ToolRun run = RunTool({"--version"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "pevo-catalog " PEVO_PROJECT_VERSION ", catalogue format version " +
                         std::to_string(qbase::format::kFormatVersion) + "\n");
}

TEST(ToolHelpTest, UnknownCommandOffersTheNearestOrListsThemAll) {
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"disciplnes"}, "unknown command \"disciplnes\"; did you mean \"disciplines\"?"},
      {{"--catalog", "somewhere", "uints", "--json"}, "unknown command \"uints\"; did you mean \"units\"?"},
      {{"--catalog=somewhere", "verfiy", "x"}, "unknown command \"verfiy\"; did you mean \"verify\"?"},
      {{"catgeory", "x"}, "unknown command \"catgeory\"; did you mean \"category\"?"},
      {{"xyzzy"},
       "unknown command \"xyzzy\"; the commands are disciplines, discipline, category, property, code, units, "
       "build, dump, verify, lint, diff, pin-ids, search, info, properties, site, export, import, completion"},
      {{"b"}, "unknown command \"b\"; the commands are"},
  };
  for (const auto& c : cases) {
    const ToolRun run = RunTool(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments[0];
    EXPECT_TRUE(run.err.starts_with("pevo-catalog: " + c.message)) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

// Each example of each command's help, run as written in a working
// directory that holds the names the examples use: a copy of the sample
// catalogue as my-catalog and its source as catalog.json, put there afresh
// for each example, so that none runs on what another left (the shell that
// captures the output takes it from an example that redirects its own, and
// leaves that file empty). The queries without --catalog read the sample
// itself.
TEST(ToolHelpTest, EveryHelpExampleRunsOnTheSample) {
  const ScratchDirectory work;
  const auto putSample = [&work] {
    std::filesystem::remove_all(work / "my-catalog");
    std::filesystem::remove(work / "catalog.json");
    std::filesystem::copy(kSampleCatalog, work / "my-catalog");
    std::filesystem::copy_file(kSampleSource, work / "catalog.json");
  };

  const ScopedEnvironment catalog("PEVO_CATALOG_DIR", kSampleCatalog.c_str());

  const ToolRun help = RunTool({"--help"});
  ASSERT_EQ(help.status, 0) << help.err;
  const std::vector<std::string> commands = SectionLines(help.out, "Subcommands:");
  ASSERT_FALSE(commands.empty()) << help.out;
  std::size_t examples = 0;
  for (const std::string& line : commands) {
    const std::string command = line.substr(2, line.find(' ', 2) - 2);
    const ToolRun commandHelp = RunTool({command, "--help"});
    ASSERT_EQ(commandHelp.status, 0) << command;
    const std::vector<std::string> shown = SectionLines(commandHelp.out, "Example:");
    EXPECT_FALSE(shown.empty()) << command << " shows no example";
    for (const std::string& example : shown) {
      const std::string prefix = "  pevo-catalog ";
      ASSERT_TRUE(example.starts_with(prefix)) << example;
      putSample();
      const ToolRun run = RunToolLine(example.substr(prefix.size()), work.path());
      EXPECT_EQ(run.status, 0) << example << "\n" << run.err;
      ++examples;
    }
  }
  EXPECT_GE(examples, commands.size());
}

TEST(ToolHelpTest, BuildReadsTheSourceFromStandardInput) {
  const ScratchDirectory work;
  std::filesystem::copy_file(kSampleSource, work / "catalog.json");
  const ToolRun built = RunToolLine("build - -o built < catalog.json", work.path());
  EXPECT_EQ(built.status, 0) << built.err;
  EXPECT_TRUE(
      built.out.starts_with("built built from <stdin>: 4 disciplines, 277 categories, 101 properties, 29 units in "))
      << built.out;
  EXPECT_TRUE(built.out.ends_with(" s\n")) << built.out;
  EXPECT_EQ(RunTool({"verify", (work / "built").string()}).status, 0);

  const struct {
    std::string source;
    std::string message;
  } refusals[] = {
      {"{\"format\": 1, \"format\": 2}", "pevo-catalog: <stdin>:1:15: error: duplicate member (/format)\n"},
      {"{", "pevo-catalog: <stdin>:1:1: error: not JSON: "},
      {"[]", "pevo-catalog: <stdin>: "},
  };
  for (const auto& refusal : refusals) {
    { std::ofstream(work / "refused.json", std::ios::binary) << refusal.source; }
    const ToolRun run = RunToolLine("build - -o refused < refused.json", work.path());
    EXPECT_EQ(run.status, 1) << refusal.source;
    EXPECT_TRUE(run.err.starts_with(refusal.message)) << run.err;
    EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(work / "refused")) << refusal.source;
  }
}

}  // namespace
}  // namespace pevo::catalog::test
