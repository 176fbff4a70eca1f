// Content written by PublishStore comes back whole, through ReadStore
// and through the connection's getters.

#include <algorithm>
#include <map>
#include <vector>

#include "tests/qbase/StoreFixture.h"

namespace qbase::test {
namespace {

using RoundTripTest = SampleCatalogTest;

// Attributes in ascending number: the order a read-back gives them.
std::vector<StoreRecord> Normalized(std::vector<StoreRecord> records) {
  // Going through a map sorts the attributes by number, so {1509, 1500} becomes {1500, 1509}. The
  // map would also keep just the first of two values given under one number, so expected records
  // must not repeat a number.
  for (StoreRecord& r : records) {
    std::map<short, AttributeValue> sorted(r.attributes.begin(), r.attributes.end());
    r.attributes.assign(sorted.begin(), sorted.end());
  }
  return records;
}

// Compares position by position, so the same records in another order count as different.
// Attributes are compared as written too, which is why callers pass the expected side through
// Normalized first.
bool SameRecords(const std::vector<StoreRecord>& a, const std::vector<StoreRecord>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].recordClass != b[i].recordClass || a[i].objectId != b[i].objectId || a[i].attributes != b[i].attributes)
      return false;
  return true;
}

TEST_F(RoundTripTest, ReadStoreGivesBackEveryRecordInOrder) {
  // Normalized reorders attributes inside a record and leaves the records where they are, so a
  // store that returned the right records in another order would fail here.
  const ReadBack back = Read(m_dir.path());
  EXPECT_TRUE(SameRecords(back.content[kCategoryRecords], Normalized(m_content[kCategoryRecords])));
  EXPECT_TRUE(SameRecords(back.content[kPropertyRecords], Normalized(m_content[kPropertyRecords])));
  EXPECT_TRUE(SameRecords(back.content[kMappingRecords], Normalized(m_content[kMappingRecords])));
  ASSERT_EQ(back.dictionary.classes.size(), CatalogDictionary().classes.size());
  EXPECT_TRUE(Verify(m_dir.path()).empty());
}

// Every attribute of every record, read through a connection, as written.
TEST_F(RoundTripTest, GettersGiveBackEveryValue) {
  struct File {
    std::wstring (*path)(const std::filesystem::path&);
    const std::vector<StoreRecord>* records;
  };
  // The pointers refer to the fixture's m_content, which outlives the loop. Each path function is
  // paired with the records that its file must hold.
  const File files[] = {{CategoryPath, &m_content[kCategoryRecords]},
                        {PropertyPath, &m_content[kPropertyRecords]},
                        {MappingPath, &m_content[kMappingRecords]}};
  for (const auto& [path, records] : files) {
    auto db = Connect(DdqPath(m_dir.path()), path(m_dir.path()));
    ASSERT_NE(db, nullptr);
    for (const StoreRecord& r : *records) {
      SCOPED_TRACE(std::string(r.recordClass));
      // The fetch makes this the current record, and the getters below read from it. Asserting
      // here keeps a failed fetch from being reported as a series of wrong values.
      ASSERT_TRUE(db->fetchEqualRec(r.recordClass.c_str(), r.objectId));
      EXPECT_EQ(CurrentId(*db), r.objectId);
      for (const auto& [number, value] : r.attributes) {
        SCOPED_TRACE(number);
        // The alternative that the expected value holds decides which getter is called. The last
        // branch takes whatever is left as bytes, and std::get would throw if the variant held
        // some further type.
        if (const auto* text = std::get_if<std::wstring>(&value)) {
          CWsz w;
          ASSERT_TRUE(db->getWsz(number, w, -1));
          EXPECT_EQ(std::wstring(w), *text);
          EXPECT_EQ(w.len(), static_cast<int>(text->size()));
        } else if (const auto* number16 = std::get_if<short>(&value)) {
          short s = 0;
          ASSERT_TRUE(db->getShort(number, s));
          EXPECT_EQ(s, *number16);
        } else if (const auto* list = std::get_if<std::vector<std::wstring>>(&value)) {
          CWszArray a;
          ASSERT_TRUE(db->getWszArray(number, a, 100, -1));
          ASSERT_EQ(a.length(), static_cast<int>(list->size()));
          for (int i = 0; i < a.length(); ++i)
            EXPECT_EQ(std::wstring(a.wszAt(i)), (*list)[static_cast<std::size_t>(i)]);
          // The same attribute is read again through the second list getter, which must agree with
          // the array one.
          std::vector<std::wstring> texts;
          ASSERT_TRUE(db->getTextList(number, texts));
          EXPECT_EQ(texts, *list);
        } else {
          const auto& raw = std::get<std::vector<std::uint8_t>>(value);
          CByteBuffer b;
          // Starting at -1 means that a getter which leaves count untouched cannot pass, not even
          // for an empty array, whose expected count is 0.
          int count = -1;
          ASSERT_TRUE(db->getBinaryArray(number, b, count));
          EXPECT_EQ(count, static_cast<int>(raw.size()));
          ASSERT_EQ(b.dataLen(), static_cast<int>(raw.size()));
          // An empty array must come back as a null pointer. Otherwise std::equal reads raw.size()
          // bytes from b, which the length assertion above has shown to be there.
          EXPECT_TRUE(raw.empty() ? b.data() == nullptr : std::equal(raw.begin(), raw.end(), b.data()));
        }
      }
    }
  }
}

TEST(RoundTrip, EmptyCatalogAndEmptyFilesOpen) {
  ScratchDirectory dir;
  Publish(dir.path(), EmptyCatalogContent());
  auto db = Connect(DdqPath(dir.path()), CategoryPath(dir.path()));
  ASSERT_NE(db, nullptr);
  // With no records in the class, both a walk and a lookup by id must simply return false on a
  // connection that opened normally.
  EXPECT_FALSE(db->fetchFirstMember("CAT"));
  EXPECT_FALSE(db->fetchEqualRec("CAT", L"x"));
  EXPECT_TRUE(Verify(dir.path()).empty());
  EXPECT_TRUE(Read(dir.path()).content[kCategoryRecords].empty());
}

// Large enough for indexes of three levels and records that span pages.
TEST(RoundTrip, LargeClassesFindEveryRecord) {
  ScratchDirectory dir;
  StoreContent content = EmptyCatalogContent();
  constexpr int kCount = 70000;
  // Ids and 1509 texts are unique, while the 1508 texts repeat every 1000 records: M7, M1007 and
  // M2007 all carry G7. One filter therefore finds a single record and the other finds a group.
  for (int i = 0; i < kCount; ++i)
    content[kMappingRecords].push_back(
        Record("PMD", L"M" + std::to_wstring(i),
               {{1508, L"G" + std::to_wstring(i % 1000)}, {1509, L"S" + std::to_wstring(i)}, {1100, short{1}}}));
  content[kCategoryRecords].push_back(Record("CAT", L"BIG", {{1500, std::wstring(100000, L'x')}}));
  Publish(dir.path(), content);
  auto db = Connect(DdqPath(dir.path()), MappingPath(dir.path()));
  ASSERT_NE(db, nullptr);
  // A step of 997 samples 71 records, from M0 to M69790, instead of querying all 70000.
  for (int i = 0; i < kCount; i += 997) {
    // From the second round on, the filter of the round before is still set here, so a lookup by
    // id is expected to succeed whatever the filters say.
    ASSERT_TRUE(db->fetchEqualRec("PMD", L"M" + std::to_wstring(i)));
    EXPECT_EQ(CurrentId(*db), L"M" + std::to_wstring(i));
    db->resetFilters();
    db->setFilter(1509, "=", L"S" + std::to_wstring(i));
    ASSERT_TRUE(db->fetchFirstMember("PMD"));
    EXPECT_EQ(CurrentId(*db), L"M" + std::to_wstring(i));
  }
  db->resetFilters();
  db->setFilter(1508, "=", std::wstring(L"G7"));
  const std::vector<std::wstring> ids = WalkMembers(*db, "PMD");
  // 70000 records over 1000 groups give 70 in G7, expected in the order they were written: M7,
  // M1007, up to M69007. Sorted as text, M10007 would come before M1007.
  ASSERT_EQ(ids.size(), 70u);
  for (std::size_t k = 0; k < ids.size(); ++k) EXPECT_EQ(ids[k], L"M" + std::to_wstring(7 + 1000 * k));

  auto cat = Connect(DdqPath(dir.path()), CategoryPath(dir.path()));
  ASSERT_NE(cat, nullptr);
  ASSERT_TRUE(cat->fetchEqualRec("CAT", "BIG"));
  CWsz text;
  ASSERT_TRUE(cat->getWsz(1500, text, -1));
  EXPECT_EQ(text.len(), 100000);
  EXPECT_TRUE(Verify(dir.path()).empty());
}

}  // namespace
}  // namespace qbase::test
