// GetDisciplineInfoList and GetDisciplineInfo (slots 0, 1).
#include <map>
#include <string>

#include "tests/query/QueryFixture.h"

namespace pevo::test {
namespace {

// The records hold the edge cases: HV occurs twice, AA has no name (1503), two disciplines have no
// code (1600), NOPE refers to no record, D-HV has two mapping records, and D-EL has one without a
// code (1509).
constexpr const char* kCatalog = R"({
  "category": [
    {"class": "DIS", "id": "D-HV", "attrs": {"1600": "HV", "1503": "Heating", "1500": "Heating and ventilation",
      "1114": -3, "1603": ["C1", "NOPE", "C2"]}},
    {"class": "DIS", "id": "D-AA", "attrs": {"1600": "AA", "1500": "nameless"}},
    {"class": "DIS", "id": "D-HV2", "attrs": {"1600": "HV", "1503": "Second heating", "1603": ["C2"]}},
    {"class": "CAT", "id": "C1", "attrs": {"1503": "Duct", "1603": ["C1a"]}},
    {"class": "CAT", "id": "C1a", "attrs": {"1503": "Round duct"}},
    {"class": "DIS", "id": "D-EL", "attrs": {"1600": "EL", "1503": "Electrical", "1603": []}},
    {"class": "CAT", "id": "C2", "attrs": {"1503": "Pipe"}},
    {"class": "DIS", "id": "D-X1", "attrs": {"1503": "No code"}},
    {"class": "DIS", "id": "D-X2", "attrs": {"1503": "No code either"}}
  ],
  "mapping": [
    {"class": "PMD", "id": "M1", "attrs": {"1508": "D-HV", "1509": "HV-STD"}},
    {"class": "PMD", "id": "M2", "attrs": {"1508": "D-HV", "1509": "HV-LATER"}},
    {"class": "PMD", "id": "M3", "attrs": {"1508": "D-EL"}}
  ]
})";

using DisciplineMap = std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>>;

// The order number of each direct category by id, so that a test can compare them all at once.
std::map<std::wstring, int> CategoryOrders(const IPevoDisciplineInfo& discipline) {
  std::map<std::wstring, int> orders;
  for (const auto& [id, category] : discipline.GetCategoryInfoList()) orders[id] = category->GetOrder();
  return orders;
}

class DisciplineTest : public QueryTest {};

TEST_F(DisciplineTest, ListKeepsTheFirstOfEachCodeAndSkipsNamelessRecords) {
  Build(kCatalog);
  DisciplineMap disciplines;
  // A stale entry: a successful call must replace the content of the map, not add to it.
  disciplines.emplace(L"OLD", dral::OwnerPtr<IPevoDisciplineInfo>());
  ASSERT_TRUE(Service().GetDisciplineInfoList(disciplines));
  // AA is left out for want of a name. The disciplines without a code are kept, under the empty
  // key, which sorts first.
  EXPECT_EQ(KeysOf(disciplines), (std::vector<std::wstring>{L"", L"EL", L"HV"}));

  const IPevoDisciplineInfo& hv = *disciplines.at(L"HV");
  EXPECT_EQ(hv.GetId(), L"D-HV");
  EXPECT_EQ(hv.GetName(), L"Heating");
  EXPECT_EQ(hv.GetDesc(), L"Heating and ventilation");
  // From M1, the first of the two mapping records for D-HV.
  EXPECT_EQ(hv.GetStandardCode(), L"HV-STD");
  EXPECT_EQ(hv.GetOrder(), -3);
  // The order is the position in the 1603 list. NOPE at position 1 yields no category but still
  // uses up its number, so C2 has 2.
  EXPECT_EQ(CategoryOrders(hv), (std::map<std::wstring, int>{{L"C1", 0}, {L"C2", 2}}));
  EXPECT_EQ(KeysOf(hv.GetCategoryInfoList().at(L"C1")->GetCategoryInfoList()), std::vector<std::wstring>{L"C1a"});

  // Read after the nameless record and after sub-trees moved the store.
  const IPevoDisciplineInfo& el = *disciplines.at(L"EL");
  EXPECT_EQ(el.GetName(), L"Electrical");
  EXPECT_EQ(el.GetStandardCode(), L"");  // its mapping record has no code
  EXPECT_TRUE(el.GetCategoryInfoList().empty());
  // D-X1 and D-X2 share the empty code, and here too the first one stays.
  EXPECT_EQ(disciplines.at(L"")->GetId(), L"D-X1");
}

// Looks up the same HV record as the list test, where it has the code HV-STD and the orders 0 and
// 2; the single lookup leaves the code empty and both orders at 0.
TEST_F(DisciplineTest, SingleLookupHasNoStandardCodeAndUnnumberedCategories) {
  Build(kCatalog);
  dral::OwnerPtr<IPevoDisciplineInfo> discipline;
  ASSERT_TRUE(Service().GetDisciplineInfo(L"HV", discipline));
  EXPECT_EQ(discipline->GetId(), L"D-HV");  // the first record with the code
  EXPECT_EQ(discipline->GetCode(), L"HV");
  EXPECT_EQ(discipline->GetOrder(), -3);
  EXPECT_EQ(discipline->GetStandardCode(), L"");
  EXPECT_EQ(CategoryOrders(*discipline), (std::map<std::wstring, int>{{L"C1", 0}, {L"C2", 0}}));

  // The single lookup does find the nameless record that the list skips.
  ASSERT_TRUE(Service().GetDisciplineInfo(L"AA", discipline));
  EXPECT_EQ(discipline->GetName(), L"");
  EXPECT_EQ(discipline->GetDesc(), L"nameless");
  ASSERT_TRUE(Service().GetDisciplineInfo(L"EL", discipline));
  // D-EL has no description, so "nameless" would show here if anything of the previous answer
  // remained in the reused pointer.
  EXPECT_EQ(discipline->GetDesc(), L"");
}

TEST_F(DisciplineTest, UnknownCodeGivesAnEmptyDiscipline) {
  Build(kCatalog);
  // "hv" shows that case matters. The empty code finds nothing, although the list files D-X1 under
  // it.
  for (const wchar_t* code : {L"XX", L"hv", L""}) {
    dral::OwnerPtr<IPevoDisciplineInfo> discipline;
    // Filled first, so that the failed lookup has to replace a real answer with an empty record.
    ASSERT_TRUE(Service().GetDisciplineInfo(L"HV", discipline));
    EXPECT_FALSE(Service().GetDisciplineInfo(code, discipline)) << code;
    ASSERT_TRUE(discipline);
    EXPECT_EQ(discipline->GetId(), L"");
    EXPECT_TRUE(discipline->GetCategoryInfoList().empty());
  }
}

// Finding no discipline is still a success: the result is true and the old entry is gone.
TEST_F(DisciplineTest, CatalogWithoutDisciplinesGivesAnEmptyList) {
  Build(R"({"category": [{"class": "CAT", "id": "C1", "attrs": {}}]})");
  DisciplineMap disciplines;
  disciplines.emplace(L"OLD", dral::OwnerPtr<IPevoDisciplineInfo>());
  EXPECT_TRUE(Service().GetDisciplineInfoList(disciplines));
  EXPECT_TRUE(disciplines.empty());
}

TEST_F(DisciplineTest, MissingCatalogLeavesTheListAlone) {
  UseMissingCatalog();
  DisciplineMap disciplines;
  disciplines.emplace(L"OLD", dral::OwnerPtr<IPevoDisciplineInfo>());
  EXPECT_FALSE(Service().GetDisciplineInfoList(disciplines));
  // Unlike a successful call, a failed one does not clear the map.
  EXPECT_EQ(KeysOf(disciplines), std::vector<std::wstring>{L"OLD"});

  dral::OwnerPtr<IPevoDisciplineInfo> discipline;
  EXPECT_FALSE(Service().GetDisciplineInfo(L"HV", discipline));
  // Even without a catalogue the caller gets a record and not a null pointer.
  EXPECT_TRUE(discipline);
}

}  // namespace
}  // namespace pevo::test
