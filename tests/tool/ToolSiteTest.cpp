// The site command run as a process: what it writes and the exit status of
// each way it can fail.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/ScratchDirectory.h"
#include "tests/tool/ToolRunner.h"

namespace pevo::catalog::test {
namespace {

// Runs the site command into fresh scratch directories and looks at the files and exit statuses it
// leaves. A plain run must write index.html but no changes.html; the latter appears once --compare
// names something to compare with. The failure cases prepare obstacles on disk first, then run one
// command line each.
TEST(ToolSite, WritesTheSampleAndItsComparison) {
  pevo::test::ScratchDirectory work;
  const ToolRun run = RunTool({"site", PEVO_SAMPLE_CATALOG, "-o", (work / "site").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("wrote "), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_regular_file(work / "site" / "index.html"));
  EXPECT_FALSE(std::filesystem::exists(work / "site" / "changes.html"));
  const ToolRun compared =
      RunTool({"site", PEVO_SAMPLE_CATALOG, "-o", (work / "compared").string(), "--compare", PEVO_SAMPLE_SOURCE});
  EXPECT_EQ(compared.status, 0) << compared.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(work / "compared" / "changes.html"));
}

// Status 2 stands for a missing option or input, status 1 for output that cannot be written.
TEST(ToolSite, FailuresExitByTheirCause) {
  pevo::test::ScratchDirectory work;
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // tool starts.
  std::ofstream(work / "file") << "not a directory";
  std::filesystem::create_directory(work / "blocked");
  // A regular file already holds the name "categories", so the output directory exists but the
  // directory needed inside it cannot be made.
  std::ofstream(work / "blocked" / "categories") << "a file where the site's directory goes";
  const std::string out = (work / "site").string();
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"site", PEVO_SAMPLE_CATALOG}, 2, "--output is required"},
      {{"site", (work / "missing").string(), "-o", out}, 2, "no catalogue at"},
      {{"site", PEVO_SAMPLE_CATALOG, "-o", out, "--compare", (work / "missing").string()}, 2, "missing"},
      {{"site", PEVO_SAMPLE_CATALOG, "-o", (work / "file").string()}, 1, "cannot create the directory"},
      {{"site", PEVO_SAMPLE_CATALOG, "-o", (work / "blocked").string()}, 1, "cannot write"},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunTool(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments.back() << ": " << run.err;
    // For the missing comparison the expected text is just the last part of the path, so the
    // message has to name it.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace pevo::catalog::test
