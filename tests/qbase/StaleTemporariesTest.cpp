// A publish removes the temporaries that crashed publishes left beside the
// catalogue, and nothing else: not another publish's fresh ones, not files
// that only look alike.

#include <chrono>
#include <fstream>

#include "platform/qbase/files/StaleTemporaries.h"
#include "tests/qbase/StoreFixture.h"

namespace qbase::test {
namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& path, std::chrono::hours age) {
  std::ofstream(path) << "left over";
  fs::last_write_time(path, fs::file_time_type::clock::now() - age);
}

TEST(StaleTemporaries, APublishRemovesOnlyTheCatalogTemporariesOfCrashedPublishes) {
  const ScratchDirectory dir;
  fs::create_directories(dir.path());
  const auto old = files::kStaleTemporaryAge + std::chrono::hours(1);
  const struct {
    const char* name;
    std::chrono::hours age;
    bool removed;
  } files[] = {
      {"Category.ddq.0123456789abcdef.tmp", old, true},
      {"ProductDbToPEVO.qpd.00000000000000ff.tmp", old, true},
      {"Property.qpd.fedcba9876543210.tmp", std::chrono::hours(0), false},  // a publish may be writing it
      {"Category.qpd.0123456789ABCDEF.tmp", old, false},                    // not the suffix a publish writes
      {"Category.qpd.0123456789abcde.tmp", old, false},
      {"Notes.qpd.0123456789abcdef.tmp", old, false},
      {"Category.qpd.0123456789abcdef.tmp.bak", old, false},
      {"Category.qpd", old, false},  // replaced by the publish, not removed
  };
  for (const auto& f : files) Touch(dir.path() / f.name, f.age);

  Publish(dir.path(), SampleContent());

  for (const auto& f : files) EXPECT_EQ(fs::exists(dir.path() / f.name), !f.removed) << f.name;
  EXPECT_TRUE(Verify(dir.path()).empty());
}

}  // namespace
}  // namespace qbase::test
