// The same content gives the same files, byte for byte, wherever and
// however often it is published; another content gives another generation
// and fingerprint; and republishing a catalogue while a connection reads it
// keeps that connection on whole files.

#include <set>

#include "platform/qbase/format/Bytes.h"
#include "tests/qbase/StoreFixture.h"
#include "tests/qbase/WatchedPublish.h"

namespace qbase::test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kFiles = {"Category.ddq", "Category.qpd", "Property.qpd", "ProductDbToPEVO.qpd"};

std::vector<std::vector<std::uint8_t>> FileBytes(const fs::path& directory) {
  std::vector<std::vector<std::uint8_t>> bytes;
  for (const std::string& name : kFiles) bytes.push_back(ReadBytes(directory / name));
  return bytes;
}

// The generation and fingerprint in a file's header.
std::pair<std::uint64_t, std::uint64_t> GenerationAndFingerprint(const fs::path& file) {
  const std::vector<std::uint8_t> bytes = ReadBytes(file);
  return {format::LoadU64(bytes.data() + 32), format::LoadU64(bytes.data() + 24)};
}

std::set<std::string> Names(const fs::path& directory) {
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(directory)) names.insert(e.path().filename().string());
  return names;
}

using ReproduciblePublishTest = SampleCatalogTest;

TEST_F(ReproduciblePublishTest, TheSameContentGivesTheSameBytesAndAnotherContentAnotherFingerprint) {
  const auto first = FileBytes(m_dir.path());
  ScratchDirectory elsewhere;
  Publish(elsewhere.path(), m_content);
  EXPECT_EQ(FileBytes(elsewhere.path()), first);
  Publish(m_dir.path(), m_content);
  EXPECT_EQ(FileBytes(m_dir.path()), first);

  ScratchDirectory other;
  Publish(other.path(), OtherSampleContent());
  const auto [generation, fingerprint] = GenerationAndFingerprint(m_dir.path() / "Category.ddq");
  const auto [otherGeneration, otherFingerprint] = GenerationAndFingerprint(other.path() / "Category.ddq");
  EXPECT_NE(otherGeneration, generation);
  EXPECT_NE(otherFingerprint, fingerprint);
  // Every data file carries its dictionary's generation and fingerprint.
  for (const char* name : {"Category.qpd", "Property.qpd", "ProductDbToPEVO.qpd"})
    EXPECT_EQ(GenerationAndFingerprint(m_dir.path() / name), std::make_pair(generation, fingerprint)) << name;
}

TEST_F(ReproduciblePublishTest, RepublishingWhileAConnectionReadsWaitsForItAndLeavesTheSameCatalog) {
  const auto before = FileBytes(m_dir.path());
  const std::vector<std::wstring> ids = [&] {
    auto db = Connect(DdqPath(m_dir.path()), CategoryPath(m_dir.path()));
    return db ? WalkMembers(*db, "CAT") : std::vector<std::wstring>{};
  }();
  ASSERT_FALSE(ids.empty());

  WatchedPublish publish;
  auto reading = Connect(DdqPath(m_dir.path()), CategoryPath(m_dir.path()));
  ASSERT_NE(reading, nullptr);
  publish.Start([this] { Publish(m_dir.path(), m_content); });
  EXPECT_TRUE(publish.AwaitLockWait()) << "the publish did not wait for the reader";
  // A second connection of the same query pairs with the first one's files.
  auto second = Connect(DdqPath(m_dir.path()), PropertyPath(m_dir.path()));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(WalkMembers(*reading, "CAT"), ids);
  EXPECT_FALSE(WalkMembers(*second, "PRT").empty());
  second.reset();
  EXPECT_FALSE(publish.Returned());
  reading.reset();
  publish.Join();

  // A connection opened before the files were replaced, unlocked, keeps
  // reading the files it opened; new connections read the new ones.
  CQbase early;
  ASSERT_TRUE(early.openDatabase(DdqPath(m_dir.path()), CategoryPath(m_dir.path()), false));
  Publish(m_dir.path(), m_content);
  ASSERT_TRUE(early.lockForRead());
  EXPECT_EQ(WalkMembers(early, "CAT"), ids);
  early.closeDatabase();
  auto after = Connect(DdqPath(m_dir.path()), CategoryPath(m_dir.path()));
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(WalkMembers(*after, "CAT"), ids);
  EXPECT_EQ(FileBytes(m_dir.path()), before);
  EXPECT_EQ(Names(m_dir.path()), std::set<std::string>(kFiles.begin(), kFiles.end()));
  EXPECT_TRUE(Verify(m_dir.path()).empty());
}

}  // namespace
}  // namespace qbase::test
