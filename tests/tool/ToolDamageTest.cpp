// One flipped byte in a file of a catalogue: every command that reads that
// file exits with status 4 and names the damage.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/ScratchDirectory.h"
#include "tests/tool/ToolRunner.h"

namespace pevo::catalog::test {
namespace {

namespace fs = std::filesystem;
using pevo::test::ScratchDirectory;

// Damages a private copy of the sample catalogue once, then runs the whole command table against
// it. The checks inside the loop are EXPECTs, so one failing command does not hide the results of
// those after it.
TEST(ToolDamage, EveryCommandThatReadsADamagedFileExitsFourAndNamesIt) {
  const ScratchDirectory scratch;
  const std::string damaged = (scratch / "damaged").string();
  // Without the recursive option this copies only the files directly in the sample directory,
  // creating the target; the shared sample stays intact for other tests.
  fs::copy(PEVO_SAMPLE_CATALOG, damaged);
  const fs::path file = fs::path(damaged) / "Category.qpd";
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Keeps the index 33 below in range; ASSERT ends the test here on a shorter file.
  ASSERT_GT(bytes.size(), 40u);
  // XOR with 1 always changes the byte (0x10 becomes 0x11, 0x11 becomes 0x10) and leaves the
  // file's size as it was.
  bytes[33] = static_cast<char>(bytes[33] ^ 0x01);  // the generation, under the head's checksum
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // any command runs.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  // One search below runs without --no-cache, so the cache is pointed at a path inside this test's
  // own scratch directory.
  const ScopedEnvironment cache("PEVO_CACHE_DIR", (scratch / "cache").string().c_str());

  const std::string site = (scratch / "site").string();
  const std::string tables = (scratch / "tables").string();
  // The damaged directory is given in each position a command takes it: --catalog, a bare
  // argument, --in, --compare and either side of diff.
  const std::vector<std::vector<std::string>> commands = {
      {"--catalog", damaged, "disciplines"},
      {"--catalog", damaged, "discipline", "HVAC", "--json"},
      {"--catalog", damaged, "category", "fa5b5644-9a81-5e8c-8630-d0c9857d397b"},
      {"--catalog", damaged, "category", "--mapped-name", "HVAC.AIR.DUCT"},
      {"--catalog", damaged, "category", "--standard-code", "23-30 10 11"},
      {"--catalog", damaged, "category", "--path", "HVAC/AIR/DUCT"},
      {"--catalog", damaged, "property", "--id", "843dcb2a-8087-5a3a-b80f-4f1264755c00"},
      {"dump", damaged},
      {"dump", damaged, "--authoring"},
      {"verify", damaged},
      {"info", damaged},
      {"properties", damaged},
      {"lint", damaged},
      {"diff", damaged, PEVO_SAMPLE_SOURCE},
      {"diff", PEVO_SAMPLE_SOURCE, damaged, "--json"},
      {"search", "duct", "--in", damaged},
      {"--catalog", damaged, "search", "duct", "--no-cache"},
      {"site", damaged, "-o", site},
      {"site", "-o", site, "--compare", damaged},
      {"export", "--to", "csv", damaged, "-o", tables},
      {"export", "--to", "bsdd", damaged, "--organization", "example", "--dictionary-code", "mep"},
  };
  for (const std::vector<std::string>& command : commands) {
    const ToolRun run = RunTool(command);
    std::string shown;
    for (const std::string& argument : command) shown += argument + " ";
    EXPECT_EQ(run.status, 4) << shown << "\n" << run.out << run.err;
    EXPECT_TRUE(run.err.starts_with("pevo-catalog: ")) << shown << "\n" << run.err;
    // verify lists the problems on standard output; the rest name them in the message.
    const std::string& named = command[0] == "verify" ? run.out : run.err;
    // The stream is chosen by the first word, so a verify row written with --catalog in front
    // would be checked against standard error.
    EXPECT_NE(named.find("Category.qpd"), std::string::npos) << shown << "\n" << named;
    EXPECT_NE(named.find("checksum"), std::string::npos) << shown << "\n" << named;
  }
}

}  // namespace
}  // namespace pevo::catalog::test
