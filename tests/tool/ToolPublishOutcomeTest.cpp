// What pevo-catalog build says when its publish ends otherwise than
// cleanly (Linux, where a preloaded library makes one system call
// misbehave): a catalogue in place whose directory could not be flushed is
// a warning with its own exit status, and a build that is sent SIGTERM
// while it publishes ends by the signal and leaves none of its temporaries;
// a head of the catalogue that cannot be read leaves it unchanged, as the
// build says, and generation names left behind are a warning.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/support/ScratchDirectory.h"
#include "tests/tool/ToolRunner.h"

#if defined(PEVO_PUBLISH_FAULT_SHIM)

namespace pevo::catalog::test {
namespace {

namespace fs = std::filesystem;
using pevo::test::ScratchDirectory;

const std::string kSource = PEVO_TOOL_TEST_DATA "/small-catalog.json";

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}
const std::set<std::string> kStoreFiles{"Category.ddq", "Category.qpd", "Property.qpd", "ProductDbToPEVO.qpd"};

// A build of the small catalogue over itself with the fault named.
ToolRun BuildWithFault(const fs::path& catalog, const char* fault) {
  const ToolRun first = RunTool({"build", kSource, "-o", catalog.string()});
  EXPECT_EQ(first.status, 0) << first.err;
  const ScopedEnvironment preload("LD_PRELOAD", PEVO_PUBLISH_FAULT_SHIM);
  const ScopedEnvironment chosen("PEVO_TEST_PUBLISH_FAULT", fault);
  // Sanitizer runtimes let a preloaded library come first.
  const ScopedEnvironment asan("ASAN_OPTIONS", "verify_asan_link_order=0");
  return RunTool({"build", kSource, "-o", catalog.string()});
}

TEST(ToolPublishOutcome, ACatalogInPlaceWhoseDirectoryCannotBeFlushedIsAWarningWithItsOwnStatus) {
  const ScratchDirectory scratch;
  const ToolRun run = BuildWithFault(scratch / "catalog", "directory-flush");
  EXPECT_EQ(run.status, 5) << run.err;
  EXPECT_NE(run.err.find("pevo-catalog: warning: built"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("fsync directory failed"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("building"), std::string::npos) << run.err;  // not "building ... failed"
  EXPECT_EQ(Names(scratch / "catalog"), kStoreFiles);
  EXPECT_EQ(RunTool({"verify", (scratch / "catalog").string()}).status, 0);
}

TEST(ToolPublishOutcome, ABuildTerminatedWhilePublishingLeavesNoTemporaries) {
  const ScratchDirectory scratch;
  const ToolRun run = BuildWithFault(scratch / "catalog", "terminate");
  EXPECT_NE(run.status, 0);
  EXPECT_EQ(run.out, "");  // ended by the signal, before it could report
  EXPECT_EQ(Names(scratch / "catalog"), kStoreFiles);
  EXPECT_EQ(RunTool({"verify", (scratch / "catalog").string()}).status, 0);
}

TEST(ToolPublishOutcome, AHeadThatCannotBeReadLeavesTheCatalogUnchangedAsTheBuildSays) {
  const ScratchDirectory scratch;
  const fs::path catalog = scratch / "catalog";
  const ToolRun run = BuildWithFault(catalog, "head-read");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("Category.qpd: cannot read the head of the current file"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("the catalogue there is unchanged"), std::string::npos) << run.err;
  EXPECT_EQ(Names(catalog), kStoreFiles);
  EXPECT_EQ(RunTool({"verify", catalog.string()}).status, 0);
  EXPECT_EQ(RunTool({"disciplines", "--catalog", catalog.string()}).status, 0);
}

TEST(ToolPublishOutcome, GenerationNamesThatCannotBeRemovedAreAWarningAfterTheBuild) {
  const ScratchDirectory scratch;
  const fs::path catalog = scratch / "catalog";
  const ToolRun run = BuildWithFault(catalog, "generation-names");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("built "), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("pevo-catalog: warning: built " + catalog.string() +
                         ", but the old catalogue's generation names could not be removed"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(RunTool({"verify", catalog.string()}).status, 0);
  EXPECT_EQ(RunTool({"build", kSource, "-o", catalog.string()}).status, 0);
  EXPECT_EQ(Names(catalog), kStoreFiles);
}

}  // namespace
}  // namespace pevo::catalog::test

#endif
