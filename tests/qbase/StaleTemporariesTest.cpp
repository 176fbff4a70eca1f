// A publish removes at once the temporaries and generation names that
// publishes which died left beside the catalogue, and nothing else: not a
// running publish's temporaries (it holds them locked), not files that only
// look alike.

#include <fstream>

#include "platform/qbase/files/StaleTemporaries.h"
#include "platform/qbase/os/FileReplace.h"
#include "tests/qbase/StoreFixture.h"

namespace qbase::test {
namespace {

namespace fs = std::filesystem;

TEST(StaleTemporaries, APublishRemovesOnlyWhatPublishesThatDiedLeft) {
  const ScratchDirectory dir;
  fs::create_directories(dir.path());
  const struct {
    const char* name;
    bool removed;
  } files[] = {
      {"Category.ddq.0123456789abcdef.tmp", true},
      {"ProductDbToPEVO.qpd.00000000000000ff.tmp", true},
      {"Property.qpd.0123456789abcdef", true},       // a generation name
      {"Category.qpd.0123456789ABCDEF.tmp", false},  // not the suffix a publish writes
      {"Category.qpd.0123456789abcde.tmp", false},
      {"Notes.qpd.0123456789abcdef.tmp", false},
      {"Category.ddq.0123456789abcdef", false},  // the dictionary has no generation names
      {"Category.qpd.0123456789abcdef.tmp.bak", false},
      {"Category.qpd", false},  // replaced by the publish, not removed
  };
  for (const auto& f : files) std::ofstream(dir.path() / f.name) << "left over";
  // A temporary of a publish still running: written, and held locked.
  const fs::path running = dir.path() / "Property.qpd.fedcba9876543210.tmp";
  const std::vector<std::uint8_t> bytes{1, 2, 3};
  os::Directory opened;
  ASSERT_TRUE(opened.Open(dir.path().native()).ok());
  os::HeldFile held;
  ASSERT_TRUE(os::WriteDurableFile(opened, running.filename().native(), bytes, held).ok());

  Publish(dir.path(), SampleContent());

  for (const auto& f : files) EXPECT_EQ(fs::exists(dir.path() / f.name), !f.removed) << f.name;
  EXPECT_TRUE(fs::exists(running));
  EXPECT_TRUE(Verify(dir.path()).empty());
}

}  // namespace
}  // namespace qbase::test
