// What the format's checks add for queries: every page a query reads is
// checked against its checksum, a data file opens only under the name it
// was written for, and files of an older format version are refused with
// the advice to rebuild. Both the reader and the verifier see each.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/qbase/format/Checksum.h"
#include "platform/qbase/format/FileLayout.h"
#include "tests/qbase/StoreFixture.h"
#include "tests/support/StoreReseal.h"

namespace qbase::test {
namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool AnyContains(const std::vector<std::string>& problems, const std::string& part) {
  return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return Contains(p, part); });
}

TEST(PageChecksumTest, Crc32cIsTheCastagnoliCrcOnEveryPathAndLength) {
  const std::string check = "123456789";
  const format::Bytes digits(reinterpret_cast<const std::uint8_t*>(check.data()), check.size());
  EXPECT_EQ(format::Crc32c(digits), 0xE3069283u);
  EXPECT_EQ(format::Crc32cPortable(digits), 0xE3069283u);
  // The processor's instruction (which runs blocks of 4080 bytes in three
  // lanes) and the tables agree at every length and alignment, and both
  // continue a running value.
  std::vector<std::uint8_t> bytes(format::kPageSize + 64);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + 7);
  for (std::size_t offset : {0u, 1u, 3u, 8u}) {
    for (std::size_t length :
         {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{8}, std::size_t{9}, std::size_t{63},
          std::size_t{4079}, std::size_t{4081}, format::kPageSize, format::kPageSize + 56}) {
      const format::Bytes part = format::Bytes(bytes).subspan(offset, length);
      EXPECT_EQ(format::Crc32c(part), format::Crc32cPortable(part)) << offset << " " << length;
      EXPECT_EQ(format::Crc32c(part.subspan(length / 2), format::Crc32c(part.first(length / 2))), format::Crc32c(part))
          << offset << " " << length;
    }
  }
}

// A mapping file of many records, over several pages.
StoreContent ManyPagesContent() {
  StoreContent content = EmptyCatalogContent();
  for (int i = 0; i < 400; ++i) {
    const std::wstring n = std::to_wstring(i);
    content[kMappingRecords].push_back(
        Record("PMD", L"M" + n, {{1507, L"name " + n}, {1508, L"C" + n}, {1509, L"code " + n}, {1100, short{1}}}));
  }
  return content;
}

class PageCheckTest : public ::testing::Test {
protected:
  PageCheckTest() { Publish(m_dir.path(), ManyPagesContent()); }
  fs::path File(const char* name) const { return m_dir.path() / name; }
  // The Records section of a data file.
  format::Section RecordsOf(const char* name) const {
    const std::vector<std::uint8_t> image = ReadBytes(File(name));
    format::FileHead head;
    EXPECT_TRUE(format::DecodeHead(image, image.size(), format::FileKind::Data, head).ok());
    return head.section(format::SectionId::Records);
  }
  ScratchDirectory m_dir;
};

TEST_F(PageCheckTest, ADamagedPageFailsTheReadsOfThatPageOnlyAndSaysWhere) {
  const format::Section records = RecordsOf("ProductDbToPEVO.qpd");
  ASSERT_GT(records.length, 4 * format::kPageSize);
  // A byte in the middle of the records, on a page of its own, and the
  // last byte of that page, which the checksum covers too.
  const std::uint64_t middle = records.offset + records.length / 2;
  const std::uint64_t page = middle / format::kPageSize;
  const std::vector<std::uint8_t> sound = ReadBytes(File("ProductDbToPEVO.qpd"));
  for (const std::uint64_t at : {middle, (page + 1) * format::kPageSize - 1}) {
    SCOPED_TRACE("byte " + std::to_string(at));
    std::vector<std::uint8_t> image = sound;
    image[static_cast<std::size_t>(at)] ^= 0x10;
    WriteBytes(File("ProductDbToPEVO.qpd"), image);

    // Opening reads only the head and the small sections: it succeeds.
    std::unique_ptr<CQbase> db = Connect(DdqPath(m_dir.path()), MappingPath(m_dir.path()));
    ASSERT_NE(db, nullptr);
    int found = 0;
    int damaged = 0;
    for (int i = 0; i < 400; ++i) {
      if (db->fetchEqualRec("PMD", L"M" + std::to_wstring(i))) {
        EXPECT_EQ(CurrentId(*db), L"M" + std::to_wstring(i));
        ++found;
        continue;
      }
      ++damaged;
      const Status& why = db->lastStatus();
      EXPECT_EQ(why.kind(), StatusKind::Damaged) << why.message();
      EXPECT_TRUE(Contains(why.message(), "ProductDbToPEVO.qpd: page " + std::to_string(page) + " (bytes "))
          << why.message();
      EXPECT_TRUE(Contains(why.message(), "records section is damaged: its checksum does not match")) << why.message();
    }
    EXPECT_GT(damaged, 0);
    EXPECT_GT(found, 300);
    EXPECT_TRUE(db->fileFailed());
    // A walk over the class stops at the page, as damaged, never as its end.
    int walked = 0;
    db->resetFilters();
    for (bool more = db->fetchFirstMember("PMD"); more; more = db->fetchNextMember()) ++walked;
    EXPECT_LT(walked, 400);
    EXPECT_EQ(db->lastStatus().kind(), StatusKind::Damaged);

    const std::vector<std::string> problems = Verify(m_dir.path());
    EXPECT_TRUE(AnyContains(problems, "ProductDbToPEVO.qpd: page " + std::to_string(page) + " (bytes ")) << problems[0];
    EXPECT_TRUE(AnyContains(problems, "of the records section: checksum mismatch")) << problems[0];
  }
}

// A record of a few pages is read through the page cache, one larger than
// the cache straight from the file: either way every page of it is checked,
// its last one too.
TEST(PageCheckLargeRecordTest, EveryPageOfARecordOfManyPagesIsChecked) {
  for (const std::size_t pages : {std::size_t{5}, std::size_t{600}}) {
    SCOPED_TRACE(std::to_string(pages) + " pages");
    ScratchDirectory dir;
    StoreContent content = EmptyCatalogContent();
    std::vector<std::uint8_t> large(pages * format::kPageSize);
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i % 251);
    content[kCategoryRecords].push_back(Record("CAT", L"BIG", {{1503, L"Large"}, {1605, large}}));
    Publish(dir.path(), content);

    std::unique_ptr<CQbase> db = Connect(DdqPath(dir.path()), CategoryPath(dir.path()));
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(db->fetchEqualRec("CAT", L"BIG"));
    CByteBuffer bytes;
    int count = 0;
    ASSERT_TRUE(db->getBinaryArray(1605, bytes, count));
    ASSERT_EQ(count, static_cast<int>(large.size()));
    EXPECT_TRUE(std::equal(large.begin(), large.end(), bytes.data()));
    db.reset();

    // A byte on the last page that only the record has, pages past its
    // start (the page after it holds the index too, which the lookup reads
    // before the record).
    const fs::path file = dir.path() / "Category.qpd";
    std::vector<std::uint8_t> image = ReadBytes(file);
    format::FileHead head;
    ASSERT_TRUE(format::DecodeHead(image, image.size(), format::FileKind::Data, head).ok());
    image[static_cast<std::size_t>(head.section(format::SectionId::Records).end() - format::kPageSize - 1)] ^= 0x01;
    WriteBytes(file, image);
    db = Connect(DdqPath(dir.path()), CategoryPath(dir.path()));
    ASSERT_NE(db, nullptr);
    EXPECT_FALSE(db->fetchEqualRec("CAT", L"BIG"));
    EXPECT_EQ(db->lastStatus().kind(), StatusKind::Damaged);
    EXPECT_TRUE(Contains(db->lastStatus().message(), "its checksum does not match")) << db->lastStatus().message();
  }
}

TEST_F(PageCheckTest, ADataFileOpensOnlyUnderItsOwnName) {
  struct Case {
    const char* copied;
    const char* as;
  };
  const Case cases[] = {{"Property.qpd", "Category.qpd"},
                        {"Category.qpd", "ProductDbToPEVO.qpd"},
                        {"ProductDbToPEVO.qpd", "Property.qpd"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.copied) + " as " + c.as);
    ScratchDirectory dir;
    Publish(dir.path(), ManyPagesContent());
    fs::remove(dir.path() / c.as);
    fs::copy_file(dir.path() / c.copied, dir.path() / c.as);
    CQbase db;
    EXPECT_FALSE(db.openDatabase(DdqPath(dir.path()), (dir.path() / c.as).wstring(), false));
    EXPECT_EQ(db.lastStatus().kind(), StatusKind::WrongKind);
    const std::string named = std::string("is the data file ") + c.copied + " of its catalogue, not " + c.as;
    EXPECT_TRUE(Contains(db.lastStatus().message(), named)) << db.lastStatus().message();
    const std::vector<std::string> problems = Verify(dir.path());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind(std::string(c.as) + ": ", 0), 0u) << problems[0];
    EXPECT_TRUE(Contains(problems[0], named)) << problems[0];
  }
}

TEST_F(PageCheckTest, AFileOfAnOlderVersionIsRefusedWithTheAdviceToRebuild) {
  for (const char* name : {"Category.ddq", "ProductDbToPEVO.qpd"}) {
    SCOPED_TRACE(name);
    ScratchDirectory dir;
    Publish(dir.path(), ManyPagesContent());
    std::vector<std::uint8_t> image = ReadBytes(dir.path() / name);
    image[8] = 1;  // the format version, u16
    image[9] = 0;
    ResealFile(image);
    WriteBytes(dir.path() / name, image);
    CQbase db;
    EXPECT_FALSE(db.openDatabase(DdqPath(dir.path()), MappingPath(dir.path()), false));
    EXPECT_EQ(db.lastStatus().kind(), StatusKind::WrongKind);
    EXPECT_TRUE(Contains(db.lastStatus().message(), std::string(name) + ": the file was written by an older version"))
        << db.lastStatus().message();
    EXPECT_TRUE(db.lastStatus().message().ends_with("rebuild the catalogue with this version"))
        << db.lastStatus().message();
    EXPECT_TRUE(AnyContains(Verify(dir.path()), "rebuild the catalogue with this version"));
  }
}

}  // namespace
}  // namespace qbase::test
