// A directory opened once keeps naming the directory it opened: files
// opened in it come from there after its path is switched to another.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/qbase/os/Directory.h"
#include "tests/support/ScratchDirectory.h"

namespace qbase::test {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so the text is flushed and the file closed before the function
// returns and a test opens it.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Reads a whole file by its bare name, resolved through the open directory rather than through a
// path. The reported size sets the string's length first, so ReadAt has exactly that many bytes to
// fill from offset 0.
std::string ReadIn(const os::Directory& directory, const std::string& name) {
  os::ReadOnlyFile file;
  EXPECT_TRUE(file.OpenIn(directory, fs::path(name).native()).ok());
  std::string text(static_cast<std::size_t>(file.size()), '\0');
  EXPECT_TRUE(file.ReadAt(0, text.size(), reinterpret_cast<std::uint8_t*>(text.data())));
  return text;
}

TEST(DirectoryTest, FilesOpenInTheDirectoryOpenedWhateverItsPathNamesLater) {
  pevo::test::ScratchDirectory temp;
  fs::create_directories(temp.path() / "one");
  fs::create_directories(temp.path() / "two");
  WriteText(temp.path() / "one" / "f", "one");
  WriteText(temp.path() / "two" / "f", "two");
  const fs::path link = temp.path() / "current";
  // The target is relative, so it resolves against the link's own parent, where "one" was created,
  // not against the working directory.
  fs::create_directory_symlink("one", link);

  os::Directory directory;
  ASSERT_TRUE(directory.Open(link.native()).ok());
  // Creating a link over an existing name fails, so the old link goes first. The open directory
  // must outlast both steps.
  fs::remove(link);
  fs::create_directory_symlink("two", link);
  EXPECT_EQ(ReadIn(directory, "f"), "one");

  // Both names end in "f", but named goes through the open directory to one/f, while other follows
  // the switched link to two/f.
  os::FileIdentity named, other;
  ASSERT_TRUE(os::IdentityOfName(directory, fs::path("f").native(), named));
  ASSERT_TRUE(os::IdentityOfPath((link / "f").native(), other));
  EXPECT_NE(named, other);
  EXPECT_FALSE(os::IdentityOfName(directory, fs::path("missing").native(), named));
}

TEST(DirectoryTest, RefusesWhatIsNotADirectory) {
  pevo::test::ScratchDirectory temp;
  WriteText(temp.path() / "file", "x");
  os::Directory directory;
  EXPECT_EQ(directory.Open((temp.path() / "missing").native()).kind(), StatusKind::NoSuchFile);
  EXPECT_EQ(directory.Open((temp.path() / "file").native()).kind(), StatusKind::Unreadable);
  // Two failed opens leave the object closed yet usable: the same object opens the real directory
  // below.
  EXPECT_FALSE(directory.isOpen());
  os::ReadOnlyFile file;
  ASSERT_TRUE(directory.Open(temp.path().native()).ok());
  EXPECT_EQ(file.OpenIn(directory, fs::path("missing").native()).kind(), StatusKind::NoSuchFile);
}

}  // namespace
}  // namespace qbase::test
