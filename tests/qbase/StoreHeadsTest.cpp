// Reading a store's heads alone: they are the heads a whole read finds,
// and a damaged, cut, missing or foreign head fails naming its file, as
// opening it would. A flip past the head goes unseen here (the records are
// never read); ReadStore and VerifyStore find it.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/qbase/files/StoreHeads.h"
#include "tests/qbase/StoreFixture.h"

namespace qbase::test {
namespace {

class StoreHeadsTest : public SampleCatalogTest {};

StoreHeads Heads(const std::filesystem::path& directory, Status& status) {
  StoreHeads heads;
  status = ReadStoreHeads(directory, pevo::schema::CatalogFiles(), heads);
  return heads;
}

void ExpectSameHead(const format::FileHead& read, const format::FileHead& whole) {
  EXPECT_EQ(read.kind, whole.kind);
  EXPECT_EQ(read.fileSize, whole.fileSize);
  EXPECT_EQ(read.fingerprint, whole.fingerprint);
  EXPECT_EQ(read.generation, whole.generation);
  EXPECT_EQ(read.contentCrc, whole.contentCrc);
}

TEST_F(StoreHeadsTest, AreTheHeadsThatAWholeReadFinds) {
  Status status;
  const StoreHeads heads = Heads(m_dir.path(), status);
  ASSERT_TRUE(status.ok()) << status.message();
  const ReadBack whole = Read(m_dir.path());
  ExpectSameHead(heads.dictionary, whole.dictionaryHead);
  ASSERT_EQ(heads.data.size(), whole.dataHeads.size());
  for (std::size_t i = 0; i < heads.data.size(); ++i) ExpectSameHead(heads.data[i], whole.dataHeads[i]);
  EXPECT_EQ(GenerationText(0x0123456789abcdefu), "0123456789abcdef");
}

TEST_F(StoreHeadsTest, FailNamingTheFileWhoseHeadIsDamagedCutMissingOrForeign) {
  using Damage = std::function<void(const std::filesystem::path& directory)>;
  const std::vector<std::uint8_t> sound = ReadBytes(m_dir.path() / "Category.qpd");
  const auto writeCategory = [](const std::vector<std::uint8_t>& bytes) {
    return [bytes](const std::filesystem::path& directory) { WriteBytes(directory / "Category.qpd", bytes); };
  };
  auto flipped = sound;
  flipped[26] ^= 0x01;  // in the fingerprint: the head's checksum no longer holds
  const struct {
    const char* what;
    Damage damage;
    StatusKind kind;
    std::string file;
  } cases[] = {
      {"a flipped byte in the head", writeCategory(flipped), StatusKind::Damaged, "Category.qpd"},
      {"a file cut after its header", writeCategory({sound.begin(), sound.begin() + 100}), StatusKind::Damaged,
       "Category.qpd"},
      {"an empty file", writeCategory({}), StatusKind::WrongKind, "Category.qpd"},
      {"a missing file", [](const auto& d) { std::filesystem::remove(d / "Property.qpd"); }, StatusKind::NoSuchFile,
       "Property.qpd"},
      {"a data file in the dictionary's place", [&](const auto& d) { WriteBytes(d / "Category.ddq", sound); },
       StatusKind::WrongKind, "Category.ddq"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ScratchDirectory directory;
    Publish(directory.path(), m_content);
    c.damage(directory.path());
    Status status;
    Heads(directory.path(), status);
    EXPECT_EQ(status.kind(), c.kind) << status.message();
    EXPECT_EQ(status.message().rfind(c.file + ": ", 0), 0u) << status.message();
  }
}

}  // namespace
}  // namespace qbase::test
