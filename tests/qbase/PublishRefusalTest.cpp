// PublishCatalog refuses content that breaks the dictionary, names the
// record, and writes nothing.

#include "tests/qbase/StoreFixture.h"

namespace qbase::test {
namespace {

namespace fs = std::filesystem;

struct RefusalCase {
  const char* name;
  CatalogContent content;
  const char* message;  // a part of the error's text
};

CatalogContent InMapping(std::vector<StoreRecord> records) {
  CatalogContent c;
  c.mapping = std::move(records);
  return c;
}

TEST(PublishRefusal, ContentThatBreaksTheDictionaryIsRefusedAndNothingIsWritten) {
  using Texts = std::vector<std::wstring>;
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
      {"NUL in text", InMapping({Record("PMD", L"M1", {{1509, std::wstring(L"a\0", 2)}})}), "attribute 1509 holds U+0000"},
      {"NUL in list", [] {
         CatalogContent c;
         c.category = {Record("CAT", L"C", {{1603, Texts{L"ok", std::wstring(1, L'\0')}}})};
         return c;
       }(),
       "Category.qpd record 0 (CAT \"C\"): attribute 1603 text 1 holds U+0000"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    const fs::path target = dir.path() / "new";
    try {
      PublishCatalog(target, Dictionary::Catalog(), c.content);
      ADD_FAILURE() << "published";
    } catch (const CatalogError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(target));
  }
}

TEST(PublishRefusal, TheSameIdInAnotherClassOrFileIsAllowed) {
  ScratchDirectory dir;
  CatalogContent c;
  c.category = {Record("CAT", L"X"), Record("DIS", L"X")};
  c.mapping = {Record("PUM", L"X")};
  EXPECT_NO_THROW(PublishCatalog(dir.path(), Dictionary::Catalog(), c));
}

TEST(PublishRefusal, ARefusedPublishLeavesTheCatalogueAsItWas) {
  ScratchDirectory dir;
  PublishCatalog(dir.path(), Dictionary::Catalog(), SampleContent());
  const auto before = ReadBytes(dir.path() / "Category.ddq");
  EXPECT_THROW(PublishCatalog(dir.path(), Dictionary::Catalog(), InMapping({Record("PUM", L"")})), CatalogError);
  EXPECT_EQ(ReadBytes(dir.path() / "Category.ddq"), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 4);
  EXPECT_TRUE(VerifyCatalog(dir.path()).empty());
}

TEST(PublishRefusal, DictionariesThatCannotBeStoredAreRefused) {
  const std::pair<const char*, Dictionary> cases[] = {
      {"defined twice", Dictionary{{{"CAT", {}}, {"CAT", {}}}}},
      {"defines attribute 7 twice", Dictionary{{{"CAT", {{7, ValueType::Wsz}, {7, ValueType::Short}}}}}},
      {"visible ASCII", Dictionary{{{"C T", {}}}}},
      {"visible ASCII", Dictionary{{{"", {}}}}},
      {"unknown type", Dictionary{{{"CAT", {{7, static_cast<ValueType>(9)}}}}}},
  };
  for (const auto& [message, dictionary] : cases) {
    SCOPED_TRACE(message);
    ScratchDirectory dir;
    try {
      PublishCatalog(dir.path() / "new", dictionary, CatalogContent{});
      ADD_FAILURE() << "published";
    } catch (const CatalogError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

// A dictionary of the caller's own is stored and read back as given.
TEST(PublishRefusal, AnyDictionaryRoundTrips) {
  ScratchDirectory dir;
  const Dictionary dictionary{{{"AB", {{-5, ValueType::Bytes}, {32767, ValueType::Short}}}, {"Z~", {}}}};
  CatalogContent c;
  c.property = {Record("AB", L"a", {{32767, short{-1}}, {-5, std::vector<std::uint8_t>{0, 255}}})};
  PublishCatalog(dir.path(), dictionary, c);
  const ReadBack back = ReadCatalog(dir.path());
  ASSERT_EQ(back.dictionary.classes.size(), 2u);
  EXPECT_EQ(back.dictionary.classes[0].name, "AB");
  EXPECT_EQ(back.dictionary.classes[0].attributes[0].number, -5);
  ASSERT_EQ(back.content.property.size(), 1u);
  EXPECT_EQ(back.content.property[0].attributes.size(), 2u);
  auto db = Connect(DdqPath(dir.path()), PropertyPath(dir.path()));
  ASSERT_NE(db, nullptr);
  short value = 0;
  ASSERT_TRUE(db->fetchFirstMember("AB"));
  EXPECT_TRUE(db->getShort(32767, value));
  EXPECT_EQ(value, -1);
}

}  // namespace
}  // namespace qbase::test
