// GetStandardCodeByCategoryGuid and GetStandardCodeByPropertyGuid (slots 6, 7).
#include <string>

#include "Db/PevoCategoryInfoAndPropInfo/PevoCategoryInfoUtils.h"
#include "tests/query/QueryFixture.h"

namespace pevo::test {
namespace {

// Attribute 1508 holds the guid that is looked up and 1509 the code it gives. 1100 is 1 on the
// records of categories and 0 on those of properties; 1110 set to 1 marks a record for one value,
// whose number is in 1111. The order of the records matters: M3, with value -1, stands before P1's
// own record M4, M6 before its duplicate M7, and M10, which has no code, before M11.
constexpr const char* kMappings = R"({
  "mapping": [
    {"class": "PMD", "id": "M1", "attrs": {"1508": "C1", "1509": "C1-CODE", "1100": 1, "1110": 0}},
    {"class": "PMD", "id": "M2", "attrs": {"1508": "C2", "1509": "C2-VALUE-KIND", "1100": 1, "1110": 1, "1111": 4}},
    {"class": "PMD", "id": "M3", "attrs": {"1508": "P1", "1509": "V-1", "1100": 0, "1110": 1, "1111": -1}},
    {"class": "PMD", "id": "M4", "attrs": {"1508": "P1", "1509": "P1-CODE", "1100": 0, "1110": 0}},
    {"class": "PMD", "id": "M5", "attrs": {"1508": "P1", "1509": "V0", "1100": 0, "1110": 1, "1111": 0}},
    {"class": "PMD", "id": "M6", "attrs": {"1508": "P1", "1509": "V5", "1100": 0, "1110": 1, "1111": 5}},
    {"class": "PMD", "id": "M7", "attrs": {"1508": "P1", "1509": "V5-LATER", "1100": 0, "1110": 1, "1111": 5}},
    {"class": "PMD", "id": "M8", "attrs": {"1508": "P1", "1509": "V32767", "1100": 0, "1110": 1, "1111": 32767}},
    {"class": "PMD", "id": "M9", "attrs": {"1508": "P2", "1509": "", "1100": 0, "1110": 0}},
    {"class": "PMD", "id": "M10", "attrs": {"1508": "P3", "1100": 0, "1110": 0}},
    {"class": "PMD", "id": "M11", "attrs": {"1508": "P3", "1509": "P3-CODE", "1100": 0, "1110": 0}}
  ]
})";

// Put into the output string before a call, so that a failed lookup shows that it wrote nothing,
// not even an empty text.
constexpr const wchar_t* kUnchanged = L"unchanged";

// Where found is false, code is kUnchanged: the string must come back as it went in.
struct PropertyCase {
  const wchar_t* guid;
  int valueNumber;
  bool found;
  const wchar_t* code;  // expected code after the call
};

class StandardCodeTest : public QueryTest {};

TEST_F(StandardCodeTest, PropertyGuidSelectsOwnOrNumberedValueRecord) {
  Build(kMappings);
  // The sign has to be tested on the whole int. The low 16 bits of -32769 are 32767, which M8
  // stores, so a number cut to a short first would give V32767 where P1-CODE is expected.
  const PropertyCase cases[] = {
      {L"P1", -1, true, L"P1-CODE"},  // negative: the property's own record, not the value -1
      {L"P1", -32769, true, L"P1-CODE"}, {L"P1", 0, true, L"V0"},
      {L"P1", 5, true, L"V5"},  // the first of two matching records
      {L"P1", 32767, true, L"V32767"},   {L"P1", 3, false, kUnchanged},
      {L"P1", 32768, false, kUnchanged},  // no stored value can carry it
      {L"P1", 65536, false, kUnchanged},  // its low 16 bits would name value 0
      {L"P2", -1, false, kUnchanged},     // the record's code is empty
      {L"P3", -1, false, kUnchanged},     // the first record has no code; the later one is not used
      {L"C1", -1, false, kUnchanged},     // a category's mapping
      {L"NONE", -1, false, kUnchanged},  {L"", -1, false, kUnchanged},
      {L"p1", -1, false, kUnchanged},  // exact comparison
  };
  for (const PropertyCase& c : cases) {
    // Set anew for each case, or the code found by one case would hide a missing write in the
    // next.
    std::wstring code = kUnchanged;
    EXPECT_EQ(Service().GetStandardCodeByPropertyGuid(c.guid, code, c.valueNumber), c.found)
        << c.guid << " " << c.valueNumber;
    EXPECT_EQ(code, c.code) << c.guid << " " << c.valueNumber;
  }
}

// M2 has the marks of a value record (1110 is 1, 1111 is 4) and still answers for C2, while P1
// fails because its records carry 1100 as 0.
TEST_F(StandardCodeTest, CategoryGuidIgnoresEntryKind) {
  Build(kMappings);
  const struct {
    const wchar_t* guid;
    bool found;
    const wchar_t* code;
  } cases[] = {
      {L"C1", true, L"C1-CODE"},
      {L"C2", true, L"C2-VALUE-KIND"},  // 1110 and 1111 are not filtered on
      {L"P1", false, kUnchanged},
      {L"", false, kUnchanged},
  };
  for (const auto& c : cases) {
    std::wstring code = kUnchanged;
    EXPECT_EQ(Service().GetStandardCodeByCategoryGuid(c.guid, code), c.found) << c.guid;
    EXPECT_EQ(code, c.code) << c.guid;
  }
}

TEST_F(StandardCodeTest, MissingCatalogFailsAndLeavesCode) {
  UseMissingCatalog();
  // One string serves both calls, so the single comparison at the end catches a write by either.
  std::wstring code = kUnchanged;
  EXPECT_FALSE(Service().GetStandardCodeByCategoryGuid(L"C1", code));
  EXPECT_FALSE(Service().GetStandardCodeByPropertyGuid(L"P1", code, -1));
  EXPECT_EQ(code, kUnchanged);
}

TEST_F(StandardCodeTest, ServicesFromCreateAndFactoryAnswerAlike) {
  Build(kMappings);
  dral::OwnerPtr<IPevoCategoryInfoUtils> own = PevoCategoryInfoUtils::Create();
  ASSERT_TRUE(own);
  // Both strings start empty and would be equal if neither call wrote, which is why the return
  // values are checked as well.
  std::wstring fromOwn, fromFactory;
  EXPECT_TRUE(own->GetStandardCodeByCategoryGuid(L"C1", fromOwn));
  EXPECT_TRUE(Service().GetStandardCodeByCategoryGuid(L"C1", fromFactory));
  EXPECT_EQ(fromOwn, fromFactory);
}

}  // namespace
}  // namespace pevo::test
