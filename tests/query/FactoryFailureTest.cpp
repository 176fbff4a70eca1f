// What the readers do when the factory gives no record: the warnings of
// read_category_att, readDisciplineInfo and readDisciplineInfoList, what
// the caller holds afterwards, and the reason a false result leaves. A rationed factory stands in for the add-in's
// one: it hands out the add-in's records while its ration of each kind
// lasts, and empty ones after that.
#include <map>
#include <string>

#include "interface/IPevoCategoryInfoFactory.h"
#include "tests/query/QueryFixture.h"

namespace pevo::test {
namespace {

// Takes the place of the current factory for as long as the object lives. The tests therefore
// create it in an inner block, around just the calls that are to run short of records.
class RationedFactory final : public IPevoCategoryInfoFactory {
public:
  // A ration of -1 never runs out.
  RationedFactory(int disciplines, int categories, int properties)
      : m_real(*Get()), m_disciplines(disciplines), m_categories(categories), m_properties(properties) {
    // Only after m_real has been bound by Get(); in the other order m_real would refer to this
    // object and the Create calls would recurse.
    m_pFactory = this;
  }
  // Puts the former factory back, also when a failed assertion leaves the block early.
  ~RationedFactory() override { m_pFactory = &m_real; }
  // The destructor of a copy would put the former factory back while the original was still meant
  // to be in use.
  RationedFactory(const RationedFactory&) = delete;
  RationedFactory& operator=(const RationedFactory&) = delete;

  dral::OwnerPtr<IPevoDisciplineInfo> CreateDisciplineInfo() override {
    return Take(m_disciplines) ? m_real.CreateDisciplineInfo() : nullptr;
  }
  dral::OwnerPtr<IPevoCategoryInfo> CreateCategoryInfo() override {
    return Take(m_categories) ? m_real.CreateCategoryInfo() : nullptr;
  }
  dral::OwnerPtr<IPevoPropertyInfo> CreatePropertyInfo() override {
    return Take(m_properties) ? m_real.CreatePropertyInfo() : nullptr;
  }
  // Not rationed: the tests withhold records, not the service that reads them.
  dral::OwnerPtr<IPevoCategoryInfoUtils> CreateCategoryInfoUtils() override { return m_real.CreateCategoryInfoUtils(); }

private:
  // Uses up one unit of the ration. From 2 it answers true, true, then false for good; a negative
  // ration is never lowered, so it does not reach 0.
  static bool Take(int& ration) {
    if (ration == 0) return false;
    if (ration > 0) --ration;
    return true;
  }
  IPevoCategoryInfoFactory& m_real;
  int m_disciplines;
  int m_categories;
  int m_properties;
};

// C2 is listed by both D1 and C1, so a read of the discipline list asks for a record for it twice.
// The small rations below depend on this and on the order of the lists.
constexpr const char* kCatalog = R"({
  "category": [
    {"class": "DIS", "id": "D1", "attrs": {"1600": "HV", "1503": "Heating", "1603": ["C1", "C2"]}},
    {"class": "DIS", "id": "D2", "attrs": {"1600": "EL", "1503": "Electrical"}},
    {"class": "CAT", "id": "C1", "attrs": {"1503": "Duct", "1603": ["C2", "C3"],
      "1605": [{"property": "P1"}, {"property": "P2"}]}},
    {"class": "CAT", "id": "C2", "attrs": {"1503": "Round duct"}},
    {"class": "CAT", "id": "C3", "attrs": {"1503": "Square duct"}}
  ],
  "property": [
    {"class": "PRT", "id": "P1", "attrs": {"1503": "Width"}},
    {"class": "PRT", "id": "P2", "attrs": {"1503": "Height"}}
  ]
})";

// The parts of a warning that must match exactly.
struct Expected {
  const char* function;
  const wchar_t* message;
  const wchar_t* date;
};

// Compares the warnings in the order they were raised. The size is asserted first because the loop
// indexes taken by the length of expected; a failure there leaves this helper, not the calling
// test.
void ExpectWarnings(std::vector<dral::DebugWarning> taken, const std::vector<Expected>& expected) {
  ASSERT_EQ(taken.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(taken[i].function, expected[i].function);
    EXPECT_EQ(taken[i].message, expected[i].message);
    EXPECT_EQ(taken[i].date, expected[i].date);
    // Tag, line and file are checked only for being plausible, so that an edit to the reader that
    // shifts its lines does not fail the tests.
    EXPECT_FALSE(taken[i].tag.empty());
    EXPECT_GT(taken[i].line, 0);
    EXPECT_NE(taken[i].file.find("MepDatabase"), std::string::npos) << taken[i].file;
  }
}

constexpr const char* kCategoryReader = "MepCategoryQbaseUtil::read_category_att";

class FactoryFailureTest : public QueryTest {};

TEST_F(FactoryFailureTest, NoSubCategoryStopsTheReadWithTheCategoryPartlyFilled) {
  Build(kCatalog);
  dral::OwnerPtr<IPevoCategoryInfo> category;
  {
    // C1 itself takes the first record and C2 the second, so the request for C3 is the one
    // refused.
    const RationedFactory factory(-1, 2, -1);  // the result record and C2
    EXPECT_FALSE(Service().GetCategoryInfo(L"C1", category));
    // Read directly after the call, before another operation can set the status anew.
    EXPECT_EQ(PevoLastStatusKind(), PevoStatusKind::NoRecord);
  }
  ASSERT_TRUE(category);
  EXPECT_EQ(category->GetId(), L"C1");
  EXPECT_EQ(category->GetName(), L"Duct");
  EXPECT_EQ(KeysOf(category->GetCategoryInfoList()), std::vector<std::wstring>{L"C2"});
  // C1 has two properties, but the sub-categories are read first and the failure at C3 ends the
  // read before them.
  EXPECT_TRUE(category->GetPropertyInfoList().empty());
  ExpectWarnings(warnings.Take(), {{kCategoryReader, L"newCategory is nullptr", L"2021-12-23"}});
}

TEST_F(FactoryFailureTest, NoPropertySkipsTheEntry) {
  Build(kCatalog);
  dral::OwnerPtr<IPevoCategoryInfo> category;
  {
    // P1 takes the only property record and P2 gets none. In contrast to a missing sub-category,
    // this costs just the one entry, and the result stays true.
    const RationedFactory factory(-1, -1, 1);
    EXPECT_TRUE(Service().GetCategoryInfo(L"C1", category));
  }
  EXPECT_EQ(KeysOf(category->GetPropertyInfoList()), std::vector<std::wstring>{L"P1"});
  ExpectWarnings(warnings.Take(), {{kCategoryReader, L"newProperty为空", L"2020-10-31"}});
}

TEST_F(FactoryFailureTest, NoResultRecordLeavesTheOutArgumentEmpty) {
  Build(kCatalog);
  dral::OwnerPtr<IPevoCategoryInfo> category;
  dral::OwnerPtr<IPevoDisciplineInfo> discipline;
  dral::OwnerPtr<IPevoPropertyInfo> property;
  {
    const RationedFactory factory(0, 0, 0);
    // False, with the reason that the factory gave no record.
    const auto noRecord = [](bool result) { return !result && PevoLastStatusKind() == PevoStatusKind::NoRecord; };
    EXPECT_TRUE(noRecord(Service().GetCategoryInfo(L"C1", category)));
    // No record has the key "x", yet the reason is the missing record and not an unknown key: the
    // refusal by the factory is what gets reported.
    EXPECT_TRUE(noRecord(Service().GetCategoryInfoByMappedName(L"x", category)));
    EXPECT_TRUE(noRecord(Service().GetCategoryInfoByStandardCode(L"x", category)));
    EXPECT_TRUE(noRecord(Service().GetDisciplineInfo(L"HV", discipline)));
    EXPECT_TRUE(noRecord(Service().GetPropertyInfoByStandardCode(L"x", property)));
  }
  EXPECT_FALSE(category);
  EXPECT_FALSE(discipline);
  EXPECT_FALSE(property);
  // With no result record the calls report through the status alone; the warnings belong to
  // records refused further down in the read.
  EXPECT_TRUE(warnings.Take().empty());
}

TEST_F(FactoryFailureTest, DisciplineReadersSkipWhatTheFactoryWithholds) {
  Build(kCatalog);
  dral::OwnerPtr<IPevoDisciplineInfo> discipline;
  {
    // The discipline gets its record but C1 and C2 do not, hence two equal warnings below and a
    // result that is still true.
    const RationedFactory factory(-1, 0, -1);
    EXPECT_TRUE(Service().GetDisciplineInfo(L"HV", discipline));
  }
  EXPECT_TRUE(discipline->GetCategoryInfoList().empty());
  ExpectWarnings(warnings.Take(), {{"MepCategoryQbaseUtil::readDisciplineInfo", L"newCategory为空", L"2020-10-31"},
                                   {"MepCategoryQbaseUtil::readDisciplineInfo", L"newCategory为空", L"2020-10-31"}});

  std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>> disciplines;
  {
    // D1 takes the one discipline record. D2 is refused and left out of the list, with one warning
    // and no failure.
    const RationedFactory factory(1, -1, -1);  // D1 only
    EXPECT_TRUE(Service().GetDisciplineInfoList(disciplines));
  }
  EXPECT_EQ(KeysOf(disciplines), std::vector<std::wstring>{L"HV"});
  ExpectWarnings(warnings.Take(), {{"MepCategoryQbaseUtil::readDisciplineInfoList", L"discip为空", L"2020-10-31"}});

  {
    // C1 takes the only category record. Its sub-category C2 is then refused, which fails C1 as a
    // whole, and after that D1's own entry C2 is refused as well.
    const RationedFactory factory(-1, 1, -1);  // C1 without its sub-categories
    EXPECT_TRUE(Service().GetDisciplineInfoList(disciplines));
  }
  // Both disciplines stay in the list: losing its categories does not remove a discipline.
  EXPECT_EQ(KeysOf(disciplines), (std::vector<std::wstring>{L"EL", L"HV"}));
  EXPECT_TRUE(disciplines.at(L"HV")->GetCategoryInfoList().empty());  // C1 failed, C2 had no record
  // The first warning comes from inside the read of C1, the second from the list reader when it
  // goes on to D1's own C2.
  ExpectWarnings(warnings.Take(),
                 {{kCategoryReader, L"newCategory is nullptr", L"2021-12-23"},
                  {"MepCategoryQbaseUtil::readDisciplineInfoList", L"newCategory为空", L"2020-10-31"}});
}

}  // namespace
}  // namespace pevo::test
