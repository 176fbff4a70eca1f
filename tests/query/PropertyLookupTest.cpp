// GetPropertyInfoByStandardCode (slot 5) and, through it, the property
// record reader: attributes, mapping record, enumeration entries and the
// standard codes of the enumeration values.
#include <map>
#include <string>

#include "platform/dral/ParameterTypeIds.h"
#include "tests/query/QueryFixture.h"

namespace pevo::test {
namespace {

using nlohmann::json;

// P1 carries the awkward cases. Its first mapping record M1 belongs to a value (1110 is 1), ahead
// of its own record M2; M6 is a later record of its own, M4 a value without a number, and M5
// repeats the code V-RED with another number. In 1604 the number 2 occurs twice. DUP names P2
// before P1, and M8 has a code but an empty id. The order of the records matters to the tests, so
// keep it when adding one.
constexpr const char* kCatalog = R"({
  "category": [
    {"class": "CAT", "id": "C1", "attrs": {"1503": "Duct"}}
  ],
  "property": [
    {"class": "PRT", "id": "P1", "attrs": {
      "1503": "Material", "1505": "Construction", "1500": "What it is made of", "1518": "ValueList",
      "1101": 3, "1102": -2,
      "1604": [{"number": 2, "text": "green"}, {"number": 1, "text": "red"},
               {"number": 2, "text": "duplicate"}, {"number": -1, "text": "none"}]}},
    {"class": "PRT", "id": "P2", "attrs": {"1503": "Bare"}},
    {"class": "PRT", "id": "P3", "attrs": {"1503": "Unmapped values", "1604": [{"number": 1, "text": "a"}]}}
  ],
  "mapping": [
    {"class": "PMD", "id": "M1", "attrs": {"1508": "P1", "1509": "V-RED", "1100": 0, "1110": 1, "1111": 1}},
    {"class": "PMD", "id": "M2", "attrs": {"1508": "P1", "1509": "P1-CODE", "1507": "P1-MAPPED", "1100": 0, "1110": 0}},
    {"class": "PMD", "id": "M3", "attrs": {"1508": "P1", "1509": "V-GREEN", "1100": 0, "1110": 1, "1111": 2}},
    {"class": "PMD", "id": "M4", "attrs": {"1508": "P1", "1509": "V-NO-NUMBER", "1100": 0, "1110": 1}},
    {"class": "PMD", "id": "M5", "attrs": {"1508": "P1", "1509": "V-RED", "1100": 0, "1110": 1, "1111": 9}},
    {"class": "PMD", "id": "M6", "attrs": {"1508": "P1", "1509": "P1-LATER", "1507": "LATER", "1100": 0, "1110": 0}},
    {"class": "PMD", "id": "M7", "attrs": {"1508": "C1", "1509": "C1-CODE", "1100": 1, "1110": 0}},
    {"class": "PMD", "id": "M8", "attrs": {"1508": "", "1509": "EMPTY-ID"}},
    {"class": "PMD", "id": "M9", "attrs": {"1508": "P2", "1509": "P2-CODE", "1100": 0, "1110": 0}},
    {"class": "PMD", "id": "M10", "attrs": {"1508": "P2", "1509": "DUP", "1100": 0, "1110": 0}},
    {"class": "PMD", "id": "M11", "attrs": {"1508": "P1", "1509": "DUP", "1100": 0, "1110": 0}},
    {"class": "PMD", "id": "M12", "attrs": {"1508": "P3", "1509": "P3-CODE", "1100": 0, "1110": 0}}
  ]
})";

class PropertyLookupTest : public QueryTest {};

TEST_F(PropertyLookupTest, FirstMappingRecordOfTheCodeDecides) {
  Build(kCatalog);
  // One row per way a code can lead to a property or miss. DUP stands in M10 for P2 and in M11 for
  // P1, so P2 is expected.
  const struct {
    const wchar_t* code;
    bool found;
    const wchar_t* id;  // id of the property held afterwards
  } cases[] = {
      {L"P1-CODE", true, L"P1"}, {L"V-GREEN", true, L"P1"},  // the code of an enumeration value names its property
      {L"DUP", true, L"P2"},                                 // the first of two records with the code
      {L"C1-CODE", false, L""},                              // a category: no "PRT" record with that id
      {L"EMPTY-ID", false, L""}, {L"NO-SUCH-CODE", false, L""}, {L"", false, L""},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that a property found by one row cannot satisfy the checks of
    // the next.
    dral::OwnerPtr<IPevoPropertyInfo> property;
    EXPECT_EQ(Service().GetPropertyInfoByStandardCode(c.code, property), c.found) << c.code;
    // A failed lookup must also hand back an object, with an empty id; an ASSERT, since the next
    // line dereferences it.
    ASSERT_TRUE(property) << c.code;
    EXPECT_EQ(property->GetId(), c.id) << c.code;
  }
}

TEST_F(PropertyLookupTest, ReadsEveryAttributeTheMappingAndTheEnumeration) {
  Build(kCatalog);
  dral::OwnerPtr<IPevoPropertyInfo> property;
  ASSERT_TRUE(Service().GetPropertyInfoByStandardCode(L"P1-CODE", property));
  EXPECT_EQ(property->GetName(), L"Material");
  EXPECT_EQ(property->GetGroupName(), L"Construction");
  EXPECT_EQ(property->GetDesc(), L"What it is made of");
  EXPECT_EQ(property->GetParameterType(), dral::GetParameterTypeId_ValueList());
  EXPECT_EQ(property->GetDisplayType(), 16);
  EXPECT_EQ(property->GetStorageType(), 3);
  // Stored as -2 and expected back as -2: the sign must survive the reading.
  EXPECT_EQ(property->GetUnitType(), -2);
  // M1 comes earlier but describes a value, so M2 is the first that counts, and M6 with LATER must
  // not replace it.
  EXPECT_EQ(property->GetMappedId(), L"P1-MAPPED");  // the first own mapping record
  EXPECT_EQ(property->GetStandardCode(), L"P1-CODE");
  // The entries are stored as 2, 1, 2, -1. The first text of a repeated number wins, so 2 stays
  // "green", and the negative number is kept like the others.
  const std::map<int, std::wstring> values{{-1, L"none"}, {1, L"red"}, {2, L"green"}};
  EXPECT_EQ(property->GetEnumValueList(), values);
  // M4 has no 1111 and gets 0. M5 brings V-RED again with 9, but the 1 from M1 stays. Codes of the
  // property itself, such as P1-CODE, do not belong in this list.
  const std::map<std::wstring, int> valueCodes{{L"V-GREEN", 2}, {L"V-NO-NUMBER", 0}, {L"V-RED", 1}};
  EXPECT_EQ(property->GetEnumValueStandardCodeList(), valueCodes);
  // Only a category sets these; a property found alone keeps a new record's.
  EXPECT_FALSE(property->IsEditableInPP());
  EXPECT_TRUE(property->IsVisibleInPP());
  EXPECT_FALSE(property->IsInstanceParam());
  EXPECT_TRUE(property->IsBasicProperty());
  EXPECT_EQ(property->GetOrder(), 0);
}

TEST_F(PropertyLookupTest, AbsentAttributesKeepDefaults) {
  Build(kCatalog);
  dral::OwnerPtr<IPevoPropertyInfo> property;
  ASSERT_TRUE(Service().GetPropertyInfoByStandardCode(L"P2-CODE", property));
  EXPECT_EQ(property->GetName(), L"Bare");
  // P2 has a name and nothing else, so these are the values of a record whose attributes are
  // absent. They are not uniformly zero: the storage type falls back to 6 and the unit type to -1.
  EXPECT_EQ(property->GetParameterType(), dral::GetParameterTypeId_Invalid());
  EXPECT_EQ(property->GetDisplayType(), 0);
  EXPECT_EQ(property->GetStorageType(), 6);
  EXPECT_EQ(property->GetUnitType(), -1);
  EXPECT_TRUE(property->GetEnumValueList().empty());
  EXPECT_TRUE(property->GetEnumValueStandardCodeList().empty());

  // Reuses the pointer that held P2. P3 has an enumeration but no mapping records for its values,
  // so the two lists are filled independently of each other.
  ASSERT_TRUE(Service().GetPropertyInfoByStandardCode(L"P3-CODE", property));
  EXPECT_EQ(property->GetEnumValueList(), (std::map<int, std::wstring>{{1, L"a"}}));
  EXPECT_TRUE(property->GetEnumValueStandardCodeList().empty());
}

TEST_F(PropertyLookupTest, EnumerationEntriesAreBoundedByTheBuffer) {
  // Two whole entries and one stray byte; the second entry's text fills all
  // 256 bytes without a NUL and is followed directly by the stray byte.
  std::vector<std::uint8_t> bytes = EnumEntryBytes(-1, "minus one");
  const std::string fullText(256, 'x');
  const std::vector<std::uint8_t> second = EnumEntryBytes(7, fullText);
  bytes.insert(bytes.end(), second.begin(), second.end());
  bytes.push_back('y');
  // An entry is 2 bytes of number and 256 of text, so two make 516 and the stray byte 517. The
  // check guards the layout that the test depends on.
  ASSERT_EQ(bytes.size(), 517u);
  json stores = json::parse(R"({"mapping": [{"class": "PMD", "id": "M1", "attrs": {"1508": "P1", "1509": "CODE"}}]})");
  json record = {{"class", "PRT"}, {"id", "P1"}};
  // Given as raw hex because a list of number and text could not express the stray byte at the
  // end.
  record["attrs"]["1604"]["hex"] = Hex(bytes);
  stores["property"] = json::array({record});
  Build(stores);

  dral::OwnerPtr<IPevoPropertyInfo> property;
  ASSERT_TRUE(Service().GetPropertyInfoByStandardCode(L"CODE", property));
  // The second text must stop at 256 characters. A reader looking for a NUL would run on into the
  // 'y', and one that rounded up would make a third entry of it.
  const std::map<int, std::wstring> values{{-1, L"minus one"}, {7, std::wstring(256, L'x')}};
  EXPECT_EQ(property->GetEnumValueList(), values);
}

TEST_F(PropertyLookupTest, FailedLookupReplacesThePreviousRecord) {
  Build(kCatalog);
  dral::OwnerPtr<IPevoPropertyInfo> property;
  ASSERT_TRUE(Service().GetPropertyInfoByStandardCode(L"P1-CODE", property));
  // Kept for comparing addresses and not to be dereferenced, as the lookup may release the record
  // it replaces.
  const IPevoPropertyInfo* before = property.get();
  EXPECT_FALSE(Service().GetPropertyInfoByStandardCode(L"NO-SUCH-CODE", property));
  ASSERT_TRUE(property);
  EXPECT_NE(property.get(), before);
  EXPECT_EQ(property->GetId(), L"");

  // The same must hold when the catalogue cannot be opened at all: a fresh, empty record and not
  // the one from before.
  UseMissingCatalog();
  EXPECT_FALSE(Service().GetPropertyInfoByStandardCode(L"P1-CODE", property));
  ASSERT_TRUE(property);
  EXPECT_EQ(property->GetId(), L"");
}

}  // namespace
}  // namespace pevo::test
