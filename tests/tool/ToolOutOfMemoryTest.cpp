// The tool run with less memory than its work needs: a refusal that says
// what ran out and what to do, with its exit status, and nothing written;
// never an abort or an internal failure. For an import, and for a command
// that reads a source whole on two threads (diff).

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/ScratchDirectory.h"
#include "tests/tool/ToolRunner.h"

namespace pevo::catalog::test {
namespace {

using pevo::test::ScratchDirectory;

// An address space the tool starts in, but far less than a 7 MB import
// or two such sources read whole take.
constexpr std::uint64_t kLimit = 30'000'000;

// A bSDD dictionary of about 7 MB: 60,000 classes under one root.
void WriteLargeDictionary(const std::filesystem::path& file) {
  std::string text = R"({"ModelVersion": "2.0", "Classes": [{"Code": "R", "Name": "Root"})";
  for (int i = 0; i < 60'000; ++i) {
    text += ",\n{\"Code\": \"C" + std::to_string(i) + "\", \"Name\": \"Class " + std::to_string(i) +
            "\", \"Definition\": \"a class of the generated dictionary\", \"ParentClassCode\": \"R\"}";
  }
  text += "]}\n";
  std::ofstream(file, std::ios::binary) << text;
}

bool AddressSpaceCanBeLimited() {
#if defined(_WIN32) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return false;  // no ulimit; the sanitizers reserve more address space than any limit leaves
#elif defined(__has_feature)
#  if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  return false;
#  else
  return true;
#  endif
#else
  return true;
#endif
}

constexpr const char* kAdvice =
    "give the tool more memory (a higher `ulimit -v`, or a machine with more) and try again\n";

TEST(ToolOutOfMemoryTest, ImportRefusesNamingTheFileAndWritesNothing) {
  if (!AddressSpaceCanBeLimited()) GTEST_SKIP() << "the address space cannot be limited here";
  const ScratchDirectory work;
  const auto dictionary = work.path() / "large.json";
  WriteLargeDictionary(dictionary);
  ASSERT_EQ(RunTool({"import", "--from", "bsdd", dictionary.string(), "-o", (work.path() / "whole.json").string()})
                .status,
            0);
  const ToolRun run = RunToolWithin(kLimit, {"import", "--from", "bsdd", dictionary.string(), "-o",
                                             (work.path() / "out.json").string(), "--report",
                                             (work.path() / "report.txt").string()});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.err, "pevo-catalog: not enough memory to import " + dictionary.string() + " (7 MB)\n" +
                         "nothing was written; " + kAdvice);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work.path()), {}), 2) << "only the two inputs";
}

TEST(ToolOutOfMemoryTest, AnyOtherCommandRefusesNamingItself) {
  if (!AddressSpaceCanBeLimited()) GTEST_SKIP() << "the address space cannot be limited here";
  const ScratchDirectory work;
  const auto dictionary = work.path() / "large.json";
  WriteLargeDictionary(dictionary);
  const auto source = (work.path() / "source.json").string();
  ASSERT_EQ(RunTool({"import", "--from", "bsdd", dictionary.string(), "-o", source}).status, 0);
  const ToolRun run = RunToolWithin(kLimit, {"diff", source, source});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.err, std::string("pevo-catalog: not enough memory to run `pevo-catalog diff`\n") + kAdvice);
}

}  // namespace
}  // namespace pevo::catalog::test
