// A catalogue directory whose name is not UTF-8 (a POSIX path is bytes)
// can be built, verified and queried by the tool, named by --catalog or by
// PEVO_CATALOG_DIR.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ScratchDirectory.h"
#include "tests/tool/ToolRunner.h"

namespace pevo::catalog::test {
namespace {

TEST(NonUtf8Directory, ACatalogBuiltThereCanBeQueried) {
  const pevo::test::ScratchDirectory scratch;
  const std::string directory = (scratch / "catalog-\xFF\xFE").string();
  const ToolRun built = RunTool({"build", PEVO_TOOL_TEST_DATA "/small-catalog.json", "-o", directory});
  ASSERT_EQ(built.status, 0) << built.err;
  const ToolRun verified = RunTool({"verify", directory});
  EXPECT_EQ(verified.status, 0) << verified.err;

  const ToolRun named = RunTool({"--catalog", directory, "code", "--category", "C-DUCT"});
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_NE(named.out.find("30-12.20"), std::string::npos) << named.out;

  const ScopedEnvironment environment("PEVO_CATALOG_DIR", directory.c_str());
  const ToolRun fromEnvironment = RunTool({"code", "--category", "C-DUCT"});
  EXPECT_EQ(fromEnvironment.status, 0) << fromEnvironment.err;
  EXPECT_EQ(fromEnvironment.out, named.out);
}

}  // namespace
}  // namespace pevo::catalog::test
