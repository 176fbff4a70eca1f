// GetPevoUnitInformation (slot 8).
#include <map>
#include <string>

#include "tests/query/QueryFixture.h"

namespace pevo::test {
namespace {

class UnitTableTest : public QueryTest {};

// U1 and U3 share the text mm, and the first number, 1, wins over 9. U5 has no number and U6 no
// text, so both are left out, but U4's text is present though empty and becomes a key. M1 has a
// text too, yet is of another class.
TEST_F(UnitTableTest, FirstRecordOfTextStaysAndIncompleteRecordsAreSkipped) {
  Build(R"({
    "mapping": [
      {"class": "PUM", "id": "U1", "attrs": {"1509": "mm", "1111": 1}},
      {"class": "PMD", "id": "M1", "attrs": {"1508": "C1", "1509": "x"}},
      {"class": "PUM", "id": "U2", "attrs": {"1509": "m", "1111": 2}},
      {"class": "PUM", "id": "U3", "attrs": {"1509": "mm", "1111": 9}},
      {"class": "PUM", "id": "U4", "attrs": {"1509": "", "1111": 4}},
      {"class": "PUM", "id": "U5", "attrs": {"1509": "no-number"}},
      {"class": "PUM", "id": "U6", "attrs": {"1111": 6}},
      {"class": "PUM", "id": "U7", "attrs": {"1509": "Kg", "1111": -7}}
    ]
  })");
  // The stale entry shows that the call replaces the table's content and does not add to it.
  std::map<std::wstring, short> units{{L"stale", 99}};
  ASSERT_TRUE(Service().GetPevoUnitInformation(units));
  const std::map<std::wstring, short> expected{{L"", 4}, {L"Kg", -7}, {L"m", 2}, {L"mm", 1}};
  EXPECT_EQ(units, expected);
}

// A catalogue without units is a success with an empty table; only the return value tells it from
// a missing catalogue.
TEST_F(UnitTableTest, NoUnitRecordsGiveAnEmptyTable) {
  Build(R"({"mapping": [{"class": "PMD", "id": "M1", "attrs": {"1508": "C1", "1509": "x"}}]})");
  std::map<std::wstring, short> units{{L"stale", 99}};
  EXPECT_TRUE(Service().GetPevoUnitInformation(units));
  EXPECT_TRUE(units.empty());
}

TEST_F(UnitTableTest, MissingCatalogEmptiesTheTableAndFails) {
  UseMissingCatalog();
  std::map<std::wstring, short> units{{L"stale", 99}};
  EXPECT_FALSE(Service().GetPevoUnitInformation(units));
  EXPECT_TRUE(units.empty());
}

}  // namespace
}  // namespace pevo::test
