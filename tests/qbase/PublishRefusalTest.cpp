// PublishStore refuses content that breaks the dictionary, and layouts it
// cannot store, names what is wrong, and writes nothing.

#include "tests/qbase/StoreFixture.h"

namespace qbase::test {
namespace {

namespace fs = std::filesystem;

// One row of the refusal table. The content defaults to an empty catalogue, and the message is
// matched as a substring, so a row quotes only the part that tells its refusal apart.
struct RefusalCase {
  const char* name;
  StoreContent content = EmptyCatalogContent();
  const char* message;  // a part of the error's text
};

// Puts the records in the mapping list and leaves the other data files' lists empty, so a record's
// position in the argument is the number that the error reports.
StoreContent InMapping(std::vector<StoreRecord> records) {
  StoreContent c = EmptyCatalogContent();
  c[kMappingRecords] = std::move(records);
  return c;
}

TEST(PublishRefusal, ContentThatBreaksTheDictionaryIsRefusedAndNothingIsWritten) {
  using Texts = std::vector<std::wstring>;
  // Record numbers in the messages count from 0. In the duplicate case record 1 shares the id "U"
  // but is a PMD, so the first clash is record 2, the second PUM. The strings with a NUL are built
  // with an explicit length, because a wstring made from the bare literal would end at the NUL.
  const RefusalCase cases[] = {
      {"unknown class", InMapping({Record("PMD", L"M1"), Record("XYZ", L"X1")}),
       "ProductDbToPEVO.qpd record 1 (XYZ \"X1\"): class \"XYZ\" is not in the dictionary"},
      {"attribute of another class", InMapping({Record("PMD", L"M1", {{1600, L"x"}})}),
       "record 0 (PMD \"M1\"): attribute 1600 is not in class PMD"},
      {"wrong type", InMapping({Record("PMD", L"M1", {{1100, L"1"}})}),
       "attribute 1100 holds wsz, the dictionary says short"},
      {"list for a text", InMapping({Record("PMD", L"M1", {{1508, Texts{L"a"}}})}), "holds wsz[]"},
      {"empty object id", InMapping({Record("PUM", L"")}), "object id is empty"},
      {"duplicate id in class", InMapping({Record("PUM", L"U"), Record("PMD", L"U"), Record("PUM", L"U")}),
       "record 2 (PUM \"U\"): object id is not unique within class PUM"},
      {"attribute twice", InMapping({Record("PMD", L"M1", {{1508, L"a"}, {1509, L"b"}, {1508, L"c"}})}),
       "attribute 1508 appears twice"},
      {"NUL in id", InMapping({Record("PMD", std::wstring(L"M\0x", 3))}), "object id holds U+0000"},
      {"NUL in text", InMapping({Record("PMD", L"M1", {{1509, std::wstring(L"a\0", 2)}})}),
       "attribute 1509 holds U+0000"},
      {"NUL in list",
       [] {
         // Built by hand because InMapping fills only the mapping list; this row shows that the
         // message names the file that holds the record. The NUL is in the second text of the
         // list, reported as text 1.
         StoreContent c = EmptyCatalogContent();
         c[kCategoryRecords] = {Record("CAT", L"C", {{1603, Texts{L"ok", std::wstring(1, L'\0')}}})};
         return c;
       }(),
       "Category.qpd record 0 (CAT \"C\"): attribute 1603 text 1 holds U+0000"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    // The target does not exist beforehand, so a refusal that had created even the directory would
    // show in the last check.
    const fs::path target = dir.path() / "new";
    const Status refused = PublishStore(target, pevo::schema::CatalogLayout(), c.content);
    EXPECT_EQ(refused.kind(), StatusKind::Refused);
    EXPECT_NE(refused.message().find(c.message), std::string::npos) << refused.message();
    EXPECT_FALSE(fs::exists(target));
  }
}

TEST(PublishRefusal, TheSameIdInAnotherClassOrFileIsAllowed) {
  ScratchDirectory dir;
  StoreContent c = EmptyCatalogContent();
  // An id has to be unique only within one class of one file: here X is used by two classes of the
  // same file and again in another file.
  c[kCategoryRecords] = {Record("CAT", L"X"), Record("DIS", L"X")};
  c[kMappingRecords] = {Record("PUM", L"X")};
  EXPECT_TRUE(PublishStore(dir.path(), pevo::schema::CatalogLayout(), c).ok());
}

TEST(PublishRefusal, ARefusedPublishLeavesTheCatalogAsItWas) {
  ScratchDirectory dir;
  Publish(dir.path(), SampleContent());
  const auto before = ReadBytes(dir.path() / "Category.ddq");
  // The empty object id is what gets this content refused.
  EXPECT_FALSE(PublishStore(dir.path(), pevo::schema::CatalogLayout(), InMapping({Record("PUM", L"")})).ok());
  EXPECT_EQ(ReadBytes(dir.path() / "Category.ddq"), before);
  // The catalogue is four files, one dictionary and three data files; a fifth entry would be
  // something the refused publish left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 4);
  EXPECT_TRUE(Verify(dir.path()).empty());
}

// The catalogue's file names with another dictionary and index list.
StoreLayout LayoutOf(Dictionary dictionary, std::vector<IndexedAttribute> indexed = {}) {
  return StoreLayout{std::move(dictionary), std::move(indexed), pevo::schema::CatalogFiles()};
}

TEST(PublishRefusal, LayoutsThatCannotBeStoredAreRefused) {
  // Gives the index cases three ways to fail with the same message: attribute 8 exists but holds
  // bytes, 9 is not in CAT, and DIS is not a class at all.
  const Dictionary oneText{{{"CAT", {{7, ValueType::Wsz}, {8, ValueType::Bytes}}}}};
  // The text is both the trace label and the expected part of the error. In the file name rows the
  // dictionary's name comes first, then the data files' names, so the last row has the two clash
  // on "c".
  const std::pair<const char*, StoreLayout> cases[] = {
      {"defined twice", LayoutOf(Dictionary{{{"CAT", {}}, {"CAT", {}}}})},
      {"defines attribute 7 twice", LayoutOf(Dictionary{{{"CAT", {{7, ValueType::Wsz}, {7, ValueType::Short}}}}})},
      {"visible ASCII", LayoutOf(Dictionary{{{"C T", {}}}})},
      {"visible ASCII", LayoutOf(Dictionary{{{"", {}}}})},
      {"unknown type", LayoutOf(Dictionary{{{"CAT", {{7, static_cast<ValueType>(9)}}}}})},
      {"indexed attribute 8 of class CAT is not a text or short", LayoutOf(oneText, {{"CAT", 8}})},
      {"indexed attribute 9 of class CAT is not a text or short", LayoutOf(oneText, {{"CAT", 9}})},
      {"indexed attribute 7 of class DIS is not a text or short", LayoutOf(oneText, {{"DIS", 7}})},
      {"indexed attribute 7 of class CAT is listed twice", LayoutOf(oneText, {{"CAT", 7}, {"CAT", 7}})},
      {"file name \"a/b\" is not a plain ASCII", StoreLayout{oneText, {}, {"a/b", {"c"}}}},
      {"file name \"..\" is not a plain ASCII", StoreLayout{oneText, {}, {"d", {".."}}}},
      {"file name \"\" is not a plain ASCII", StoreLayout{oneText, {}, {"", {"c"}}}},
      {"file name \"c\" is given twice", StoreLayout{oneText, {}, {"c", {"c"}}}},
  };
  for (const auto& [message, layout] : cases) {
    SCOPED_TRACE(message);
    ScratchDirectory dir;
    // One empty list per data file of the layout, one for {"a/b", {"c"}} and three for the
    // catalogue's names, so that the number of lists is not what gets refused.
    const Status refused = PublishStore(dir.path() / "new", layout, StoreContent(layout.files.data.size()));
    EXPECT_EQ(refused.kind(), StatusKind::Refused);
    EXPECT_NE(refused.message().find(message), std::string::npos) << refused.message();
    EXPECT_FALSE(fs::exists(dir.path() / "new"));
  }
}

TEST(PublishRefusal, ContentMustHoldOneListPerDataFile) {
  ScratchDirectory dir;
  // Two empty lists against the catalogue's three data files; with no records in them, only the
  // count can be at fault.
  const Status refused = PublishStore(dir.path(), pevo::schema::CatalogLayout(), StoreContent(2));
  EXPECT_EQ(refused.kind(), StatusKind::Refused);
  EXPECT_EQ(refused.message(), "content holds 2 record lists for 3 data files");
}

// A dictionary of the caller's own is stored and read back as given.
TEST(PublishRefusal, AnyDictionaryRoundTrips) {
  ScratchDirectory dir;
  // Takes edge values: a negative attribute number, the largest 16-bit one, a class without
  // attributes, and a name ending in "~", the last visible ASCII character.
  const Dictionary dictionary{{{"AB", {{-5, ValueType::Bytes}, {32767, ValueType::Short}}}, {"Z~", {}}}};
  StoreContent c = EmptyCatalogContent();
  // The attributes are given in the opposite order to the dictionary's. The braces in short{-1}
  // make the value a short, the type declared for 32767.
  c[kPropertyRecords] = {Record("AB", L"a", {{32767, short{-1}}, {-5, std::vector<std::uint8_t>{0, 255}}})};
  ASSERT_TRUE(PublishStore(dir.path(), LayoutOf(dictionary), c).ok());
  const ReadBack back = Read(dir.path());
  // Asserted, not expected, since the next lines index into the classes; the record count below
  // guards its own indexing in the same way.
  ASSERT_EQ(back.dictionary.classes.size(), 2u);
  EXPECT_EQ(back.dictionary.classes[0].name, "AB");
  EXPECT_EQ(back.dictionary.classes[0].attributes[0].number, -5);
  ASSERT_EQ(back.content[kPropertyRecords].size(), 1u);
  EXPECT_EQ(back.content[kPropertyRecords][0].attributes.size(), 2u);
  auto db = Connect(DdqPath(dir.path()), PropertyPath(dir.path()));
  ASSERT_NE(db, nullptr);
  // Starts at a value other than the stored -1, so a read that left it untouched would fail the
  // comparison.
  short value = 0;
  // The connection has to stand on a record before an attribute can be read from it.
  ASSERT_TRUE(db->fetchFirstMember("AB"));
  EXPECT_TRUE(db->getShort(32767, value));
  EXPECT_EQ(value, -1);
}

}  // namespace
}  // namespace qbase::test
