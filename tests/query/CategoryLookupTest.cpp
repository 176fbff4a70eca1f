// GetCategoryInfo, GetCategoryInfoByMappedName and
// GetCategoryInfoByStandardCode (slots 2 to 4).
#include <string>

#include "tests/query/QueryFixture.h"

namespace pevo::test {
namespace {

// The order of the mapping records matters. M1 and M2 both name C1, so a lookup can enter by the
// second and still show which one supplies the fields. M3 and M4 share name and code, but the
// first of them has an empty 1508. M5 names a property, M6 an id without a record, and M7 has no
// 1508 at all.
constexpr const char* kCatalog = R"({
  "category": [
    {"class": "CAT", "id": "C1", "attrs": {"1503": "Duct", "1603": ["C2"]}},
    {"class": "CAT", "id": "C2", "attrs": {"1503": "Round duct"}}
  ],
  "property": [
    {"class": "PRT", "id": "P1", "attrs": {"1503": "Width"}}
  ],
  "mapping": [
    {"class": "PMD", "id": "M1", "attrs": {"1508": "C1", "1507": "First", "1509": "S-FIRST", "1100": 1}},
    {"class": "PMD", "id": "M2", "attrs": {"1508": "C1", "1507": "Second", "1509": "S-SECOND", "1100": 1}},
    {"class": "PMD", "id": "M3", "attrs": {"1508": "", "1507": "Blank", "1509": "S-BLANK"}},
    {"class": "PMD", "id": "M4", "attrs": {"1508": "C2", "1507": "Blank", "1509": "S-BLANK"}},
    {"class": "PMD", "id": "M5", "attrs": {"1508": "P1", "1507": "PropName", "1509": "S-PROP", "1100": 0}},
    {"class": "PMD", "id": "M6", "attrs": {"1508": "GONE", "1507": "Gone", "1509": "S-GONE", "1100": 1}},
    {"class": "PMD", "id": "M7", "attrs": {"1507": "NoId", "1509": "S-NOID", "1100": 1}}
  ]
})";

enum class Key { Id, MappedName, StandardCode };

// One row of the lookup table; a row that is not found expects the empty id.
struct LookupCase {
  Key kind;
  const wchar_t* key;
  bool found;
  const wchar_t* id;  // of the category held afterwards
};

class CategoryLookupTest : public QueryTest {
protected:
  // Lets one loop run the same check over the three lookups, passing on their result and out
  // argument unchanged.
  bool Lookup(Key kind, const wchar_t* key, dral::OwnerPtr<IPevoCategoryInfo>& category) {
    switch (kind) {
      case Key::Id: return Service().GetCategoryInfo(key, category);
      case Key::MappedName: return Service().GetCategoryInfoByMappedName(key, category);
      case Key::StandardCode: return Service().GetCategoryInfoByStandardCode(key, category);
    }
    // Reached only by a value outside Key; without it that path would end without a return value.
    return false;
  }
};

TEST_F(CategoryLookupTest, EachKeyFindsItsCategoryOrAnEmptyOne) {
  Build(kCatalog);
  const LookupCase cases[] = {
      {Key::Id, L"C1", true, L"C1"},
      {Key::Id, L"C2", true, L"C2"},
      {Key::Id, L"c1", false, L""},
      {Key::Id, L"NONE", false, L""},
      {Key::Id, L"", false, L""},
      {Key::Id, L"P1", false, L""},  // a property is no category
      {Key::MappedName, L"Second", true, L"C1"},
      {Key::MappedName, L"Blank", false, L""},  // the first member has an empty id; no second try
      {Key::MappedName, L"PropName", false, L""},
      {Key::MappedName, L"Gone", false, L""},  // names no "CAT" record
      {Key::MappedName, L"NoId", false, L""},
      {Key::MappedName, L"None", false, L""},
      {Key::StandardCode, L"S-FIRST", true, L"C1"},
      {Key::StandardCode, L"S-BLANK", false, L""},
      {Key::StandardCode, L"S-PROP", false, L""},  // a property's code
      {Key::StandardCode, L"S-NONE", false, L""},
      {Key::StandardCode, L"", false, L""},
  };
  for (const LookupCase& c : cases) {
    // Starts empty for each row, so a record held afterwards was put there by this lookup and not
    // by an earlier one.
    dral::OwnerPtr<IPevoCategoryInfo> category;
    EXPECT_EQ(Lookup(c.kind, c.key, category), c.found) << c.key;
    ASSERT_TRUE(category) << c.key;  // the new record, even on failure
    EXPECT_EQ(category->GetId(), c.id) << c.key;
    if (!c.found) {
      EXPECT_TRUE(category->GetCategoryInfoList().empty()) << c.key;
    }
  }
}

// The lookup has two steps. S-SECOND is found in M2 and gives only the id C1; the mapping fields
// then come from the first record that names C1, which is M1. The category therefore reports
// S-FIRST, not the code it was asked for.
TEST_F(CategoryLookupTest, MappingFieldsComeFromTheFirstRecordOfTheCategory) {
  Build(kCatalog);
  dral::OwnerPtr<IPevoCategoryInfo> category;
  ASSERT_TRUE(Service().GetCategoryInfoByStandardCode(L"S-SECOND", category));
  EXPECT_EQ(category->GetMappedId(), L"First");
  EXPECT_EQ(category->GetStandardCode(), L"S-FIRST");
  EXPECT_EQ(KeysOf(category->GetCategoryInfoList()), std::vector<std::wstring>{L"C2"});
}

TEST_F(CategoryLookupTest, FailedLookupReplacesWhatTheOutArgumentHeld) {
  Build(kCatalog);
  for (const Key kind : {Key::Id, Key::MappedName, Key::StandardCode}) {
    dral::OwnerPtr<IPevoCategoryInfo> category;
    // C1 has an id and a sub-category, so anything left over from it would show in the checks
    // after the failed lookup.
    ASSERT_TRUE(Service().GetCategoryInfo(L"C1", category));
    EXPECT_FALSE(Lookup(kind, L"NONE", category));
    ASSERT_TRUE(category);
    EXPECT_EQ(category->GetId(), L"");
    EXPECT_TRUE(category->GetCategoryInfoList().empty());
  }
}

// A lookup by id fails as well, although its key stands in the category file, which is still
// there.
TEST_F(CategoryLookupTest, EveryLookupNeedsTheMappingFile) {
  Build(kCatalog);
  std::filesystem::remove(CatalogDir() / "ProductDbToPEVO.qpd");
  for (const Key kind : {Key::Id, Key::MappedName, Key::StandardCode}) {
    dral::OwnerPtr<IPevoCategoryInfo> category;
    // Each key is one the catalogue holds for that kind, so the missing file is what makes the
    // lookup fail.
    EXPECT_FALSE(Lookup(kind, kind == Key::Id ? L"C1" : kind == Key::MappedName ? L"First" : L"S-FIRST", category));
    ASSERT_TRUE(category);
    EXPECT_EQ(category->GetId(), L"");
  }
}

}  // namespace
}  // namespace pevo::test
