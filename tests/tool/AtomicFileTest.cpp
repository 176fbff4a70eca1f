// The tool's one whole-file writer: a file is replaced whole or left as it
// was, a failure names the file and the system's reason, and no temporary
// stays behind either way.

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/ScratchDirectory.h"
#include "tools/pevo-catalog/common/AtomicFile.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::catalog {
namespace {

// Binary mode leaves the bytes untranslated, so a NUL, 0xFF or line end compares exactly.
std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sorted because directory iteration has no defined order. A temporary left behind shows up as one
// more name.
std::vector<std::string> Names(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.push_back(PathText(entry.path().filename()));
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AtomicFile, ReplacesTheFileWholeAndLeavesNoTemporary) {
  const test::ScratchDirectory scratch;
  const auto file = scratch / "out.txt";
  // Far longer than the second text, so old bytes that outlive the replacement would show after
  // "short".
  WriteFileAtomically(file, std::string(100000, 'a'));
  WriteFileAtomically(file, std::string_view("short"));
  EXPECT_EQ(Contents(file), "short");
  const std::vector<std::uint8_t> bytes = {0, 1, 0xFF};
  WriteFileAtomically(file, std::span<const std::uint8_t>(bytes));
  // The length 3 is needed: without it the string would end at its leading NUL.
  EXPECT_EQ(Contents(file), std::string("\0\1\xFF", 3));
  EXPECT_EQ(Names(scratch.path()), std::vector<std::string>{"out.txt"});
}

TEST(AtomicFile, AFailureNamesTheFileAndWhyAndLeavesTheTargetAsItWas) {
  const test::ScratchDirectory scratch;
  // A directory in the target's place: the temporary is written, the rename fails.
  std::filesystem::create_directory(scratch / "taken");
  // Lets the last check tell an untouched directory from a replaced one.
  std::ofstream(scratch / "taken" / "inside") << "kept";
  const struct {
    std::filesystem::path target;
    std::string reason;
  } cases[] = {
      {scratch / "no-such-directory" / "out.txt", std::generic_category().message(ENOENT)},
      {scratch / "taken", ""},
  };
  for (const auto& c : cases) {
    try {
      WriteFileAtomically(c.target, std::string_view("new"));
      // Reached only when nothing was thrown.
      ADD_FAILURE() << PathText(c.target) << " was written";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.kind(), FailureKind::Refused);
      const std::string message = failure.what();
      // rfind from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(message.rfind("cannot write " + PathText(c.target) + ": ", 0), 0u) << message;
      // Longer than the prefix means that some reason follows the colon, whatever the system's
      // wording is.
      EXPECT_GT(message.size(), ("cannot write " + PathText(c.target) + ": ").size()) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
  }
  // Checked after both cases: the first must not create the missing parent, and the second must
  // not leave its temporary beside the target.
  EXPECT_EQ(Names(scratch.path()), std::vector<std::string>{"taken"});
  EXPECT_EQ(Contents(scratch / "taken" / "inside"), "kept");
}

TEST(AtomicFile, ATemporaryNotCommittedIsRemoved) {
  const test::ScratchDirectory scratch;
  const auto file = scratch / "book.xlsx";
  std::ofstream(file) << "old";
  {
    // The scope ends without Commit, so the destructor has to delete the temporary and leave "old"
    // in place.
    TemporaryFile temporary(file);
    temporary.stream() << "half";
    EXPECT_TRUE(std::filesystem::exists(temporary.path()));
  }
  EXPECT_EQ(Names(scratch.path()), std::vector<std::string>{"book.xlsx"});
  EXPECT_EQ(Contents(file), "old");
  {
    TemporaryFile temporary(file);
    // Commit must still work after Close, and must publish bytes that another stream wrote through
    // the path.
    temporary.Close();  // as for a library that writes the file itself
    // The unnamed stream is closed at the end of this statement, so "new" is in the file before
    // Commit.
    std::ofstream(temporary.path()) << "new";
    temporary.Commit();
  }
  EXPECT_EQ(Names(scratch.path()), std::vector<std::string>{"book.xlsx"});
  EXPECT_EQ(Contents(file), "new");
}

}  // namespace
}  // namespace pevo::catalog
