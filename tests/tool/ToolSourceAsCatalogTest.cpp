// Every command that reads a catalogue takes a source document where it
// takes a directory: the queries through the library (the source built into
// a temporary directory), site, info and the completion lists give what
// they give for the directory built from it; dump and verify, which are
// about a directory's files, refuse a file with advice that works.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ScratchDirectory.h"
#include "tests/tool/ToolRunner.h"

namespace pevo::catalog::test {
namespace {

using pevo::test::ScratchDirectory;

const std::string kSource = PEVO_SAMPLE_SOURCE;
const std::string kCatalog = PEVO_SAMPLE_CATALOG;

// The command with CATALOG standing for the catalogue.
std::vector<std::string> On(std::vector<std::string> command, const std::string& catalog) {
  for (std::string& argument : command)
    if (argument == "CATALOG") argument = catalog;
  return command;
}

TEST(ToolSourceAsCatalog, ReadingCommandsAnswerFromASourceAsFromItsDirectory) {
  const std::vector<std::vector<std::string>> commands = {
      {"--catalog", "CATALOG", "disciplines", "--json"},
      {"--catalog", "CATALOG", "category", "--standard-code", "23-30 10 11 12"},
      {"--catalog", "CATALOG", "category", "--path", "HVAC/AIR/DUCT", "--json"},
      {"--catalog", "CATALOG", "property", "--id", "64fc3865-3e03-5d46-bb8e-500b6bb3eddb"},
      {"--catalog", "CATALOG", "code", "--category", "8a83146f-6b42-5b4c-b701-4827e4c43c50"},
      {"--catalog", "CATALOG", "units", "--json"},
      {"--catalog", "CATALOG", "completion", "--list", "paths"},
  };
  for (const auto& command : commands) {
    const ToolRun fromSource = RunTool(On(command, kSource));
    const ToolRun fromDirectory = RunTool(On(command, kCatalog));
    EXPECT_EQ(fromSource.status, 0) << command[2] << ": " << fromSource.err;
    EXPECT_EQ(fromSource.out, fromDirectory.out) << command[2];
    EXPECT_EQ(fromSource.err, "") << command[2];
  }
  // info tells the catalogue that the source builds, named as given.
  const ToolRun info = RunTool({"info", kSource});
  ASSERT_EQ(info.status, 0) << info.err;
  EXPECT_TRUE(info.out.starts_with("catalogue " + kSource + "\n")) << info.out;
  const std::string records = "records: 4 disciplines (DIS), 277 categories (CAT)";
  EXPECT_NE(info.out.find(records), std::string::npos) << info.out;

  const ScratchDirectory work;
  const ToolRun site = RunTool({"site", kSource, "-o", (work / "site").string()});
  EXPECT_EQ(site.status, 0) << site.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(work / "site" / "index.html"));
}

TEST(ToolSourceAsCatalog, ARefusedSourceIsRefusedAndDirectoryCommandsSayWhatToRun) {
  const ScratchDirectory work;
  const std::filesystem::path broken = work / "broken.json";
  std::ofstream(broken) << R"({"format": "pevo-catalog-authoring/1", "disciplines": [{"code": 5}]})";
  const ToolRun query = RunTool({"--catalog", broken.string(), "disciplines"});
  EXPECT_EQ(query.status, 1);
  EXPECT_NE(query.err.find("expected a string"), std::string::npos) << query.err;

  for (const std::string command : {"dump", "verify"}) {
    const ToolRun run = RunTool({command, kSource});
    EXPECT_EQ(run.status, 2) << command;
    EXPECT_NE(run.err.find("it is a file, not a catalogue directory; check a source with `pevo-catalog lint " +
                           kSource + "`, or build it with `pevo-catalog build " + kSource + " -o DIR`"),
              std::string::npos)
        << run.err;
  }
}

}  // namespace
}  // namespace pevo::catalog::test
