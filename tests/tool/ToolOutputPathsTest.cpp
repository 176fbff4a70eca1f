// What the tool writes lands where it was asked to, whatever it finds there:
// a link planted at an output's name is replaced, never written through, a
// linked directory inside a site's output is refused, an answer that cannot
// be written is a failure, and an input that is not a regular file is named
// as what it is.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/ScratchDirectory.h"
#include "tests/tool/ToolRunner.h"

#if !defined(_WIN32)
#  include <sys/stat.h>
#endif

namespace pevo::catalog::test {
namespace {

using pevo::test::ScratchDirectory;

const std::string kSampleCatalog = PEVO_SAMPLE_CATALOG;
// Compared whole after the tool has run over the links, so an overwritten, truncated or extended
// victim shows alike.
constexpr const char* kVictimText = "the victim's own text\n";

// Binary mode keeps the bytes as they are on every platform. A file that cannot be opened reads as
// an empty string.
std::string TextOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces `output` (a file), or each regular file directly in it (a
// directory), with a link to `victim`; gives the paths replaced, none when
// the system makes no links for this process.
std::vector<std::filesystem::path> PlantLinks(const std::filesystem::path& output,
                                              const std::filesystem::path& victim) {
  // The paths are gathered before any file is replaced, since changing a directory while iterating
  // over it leaves open which entries the iterator still gives.
  std::vector<std::filesystem::path> planted;
  if (std::filesystem::is_directory(output)) {
    for (const auto& entry : std::filesystem::directory_iterator(output))
      if (entry.is_regular_file()) planted.push_back(entry.path());
  } else {
    planted.push_back(output);
  }
  for (const std::filesystem::path& file : planted) {
    // A link cannot be made at a name that exists, so the file goes first. If the link then fails,
    // the output stays damaged and the empty result tells the caller to stop.
    std::filesystem::remove(file);
    std::error_code error;
    std::filesystem::create_symlink(victim, file, error);
    if (error) return {};
  }
  return planted;
}

TEST(ToolOutputPaths, LinksAtOutputNamesAreReplacedNotWrittenThrough) {
  const ScratchDirectory work;
  // Brings the files the search case writes into the scratch directory, where PlantLinks can find
  // them as that case's `output`.
  const ScopedEnvironment cache("PEVO_CACHE_DIR", (work / "cache").string().c_str());
  struct Case {
    std::vector<std::string> arguments;
    std::filesystem::path output;  // the file written, or the directory whose files are
  };
  // The first four cases write where -o says; the search has no -o and is checked through its
  // cache directory.
  const std::vector<Case> cases = {
      {{"site", kSampleCatalog, "-o", (work / "site").string()}, work / "site"},
      {{"export", "--to", "csv", kSampleCatalog, "-o", (work / "tables").string()}, work / "tables"},
      {{"export", "--to", "bsdd", kSampleCatalog, "-o", (work / "dictionary.json").string(), "--organization",
        "example", "--dictionary-code", "mep"},
       work / "dictionary.json"},
      {{"import", "--from", "bsdd", PEVO_TOOL_TEST_DATA "/bsdd/dictionary.json", "-o",
        (work / "imported.json").string()},
       work / "imported.json"},
      {{"--catalog", kSampleCatalog, "search", "duct"}, work / "cache"},
  };
  for (const Case& c : cases) {
    // The first run shows which files the command writes. Those names are then turned into links,
    // and the same command must succeed again over them.
    const ToolRun first = RunTool(c.arguments);
    ASSERT_EQ(first.status, 0) << c.output << ": " << first.err;
    const std::filesystem::path victim = work / "victim";
    // Written anew for each case, so that damage done by one command is not blamed on the next.
    std::ofstream(victim, std::ios::binary) << kVictimText;
    const std::vector<std::filesystem::path> planted = PlantLinks(c.output, victim);
    if (planted.empty()) GTEST_SKIP() << "no symbolic links here";
    const ToolRun again = RunTool(c.arguments);
    EXPECT_EQ(again.status, 0) << c.output << ": " << again.err;
    EXPECT_EQ(TextOf(victim), kVictimText) << c.output;
    for (const std::filesystem::path& file : planted) {
      // Both checks are needed: is_regular_file follows links and would also hold for a link still
      // pointing at the victim.
      EXPECT_FALSE(std::filesystem::is_symlink(file)) << file;
      EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    }
  }
}

// The two halves differ in who chose the link: one found inside the output directory is refused,
// while one given as the -o path itself is followed.
TEST(ToolOutputPaths, LinkedDirectoryInsideTheSiteIsRefusedAndTheUsersOwnLinkFollowed) {
  const ScratchDirectory work;
  std::filesystem::create_directories(work / "elsewhere");
  std::filesystem::create_directories(work / "site");
  std::error_code error;
  std::filesystem::create_directory_symlink(work / "elsewhere", work / "site" / "categories", error);
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  const ToolRun refused = RunTool({"site", kSampleCatalog, "-o", (work / "site").string()});
  EXPECT_EQ(refused.status, 1) << refused.err;
  EXPECT_NE(refused.err.find("categories is a link; refusing to write through it"), std::string::npos) << refused.err;
  // The refusal must come before anything is written through the link. The empty directory also
  // proves that the index.html checked below comes from the second run.
  EXPECT_TRUE(std::filesystem::is_empty(work / "elsewhere"));

  // The throwing overload will do here, because the link made above has shown that the system
  // allows them.
  std::filesystem::create_directory_symlink(work / "elsewhere", work / "chosen");
  const ToolRun followed = RunTool({"site", kSampleCatalog, "-o", (work / "chosen").string()});
  EXPECT_EQ(followed.status, 0) << followed.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(work / "elsewhere" / "index.html"));
}

#if !defined(_WIN32)
// Every write to /dev/full fails as on a full disk. A short answer may sit in a buffer until the
// end, so the tool has to notice a failed flush as well as a failed write.
TEST(ToolOutputPaths, AnswerThatCannotBeWrittenFails) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const ScratchDirectory work;
  // Plain strings rather than argument lists, because they are pasted into a shell line that does
  // the redirecting.
  const std::vector<std::string> commands = {
      "--catalog " + kSampleCatalog + " disciplines",
      "--catalog " + kSampleCatalog + " disciplines --json",
      "dump " + kSampleCatalog,
      "--catalog " + kSampleCatalog + " search duct",
      "import --from bsdd " PEVO_TOOL_TEST_DATA "/bsdd/dictionary.json",
  };
  const std::filesystem::path errors = work / "errors";
  for (const std::string& command : commands) {
    // The runner's own capture would take standard output's place.
    const int status =
        RunShellCommand("'" PEVO_CATALOG_TOOL "' " + command + " > /dev/full 2> '" + errors.string() + "'");
    // The shell truncates this file for each command, so it holds the messages of the current one.
    const std::string err = TextOf(errors);
    EXPECT_EQ(status, 1) << command << ": " << err;
    EXPECT_NE(err.find("cannot write the answer to standard output"), std::string::npos) << command << ": " << err;
  }
}

TEST(ToolOutputPaths, InputsThatAreNotRegularFilesAreNamedAsSuch) {
  const ScratchDirectory work;
  ASSERT_EQ(RunTool({"export", "--to", "csv", kSampleCatalog, "-o", (work / "tables").string()}).status, 0);
  // Which table comes first is unspecified, so the expected message below names none. The others
  // stay valid, which leaves the replaced one as the reason for the refusal.
  const std::filesystem::path table = std::filesystem::directory_iterator(work / "tables")->path();
  const std::filesystem::path fifo = work / "fifo";
  // Opening a FIFO for reading blocks until someone writes, and /dev/zero never ends. A tool that
  // read before checking the file's type would hang this test rather than fail it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"import", "--from", "csv", (work / "tables").string()}, "not a regular file in"},
      {{"build", fifo.string(), "-o", (work / "built").string()}, fifo.string() + ": not a regular file"},
      {{"import", "--from", "bsdd", "/dev/zero"}, "/dev/zero: not a regular file"},
      {{"lint", fifo.string()}, fifo.string() + ": not a regular file"},
  };
  // The first case reads the table through the link planted here; the other three name their input
  // directly and run the same in both rounds.
  for (const std::filesystem::path& inPlace : {fifo, std::filesystem::path("/dev/zero")}) {
    // Removes the table in the first round and the link in the second; remove does not follow
    // links, so the FIFO stays for the cases that use it.
    std::filesystem::remove(table);
    std::filesystem::create_symlink(inPlace, table);
    for (const Case& c : cases) {
      const ToolRun run = RunTool(c.arguments);
      EXPECT_EQ(run.status, 1) << c.arguments.front() << " " << inPlace << ": " << run.err;
      EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
  }
}
#endif

}  // namespace
}  // namespace pevo::catalog::test
