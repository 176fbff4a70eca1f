// The store readers' argument checks. No host call can pass them a null
// connection or an empty record, so this test calls the readers directly
// (it links the reader objects themselves) and checks each warning's text,
// function and date, and the reason each leaves in this thread's status;
// only the first failing check is reported.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/MepCategoryQbaseUtil.h"
#include "interface/PevoLastStatus.h"
#include "tests/query/QueryFixture.h"

namespace pevo::test {
namespace {

TEST(ReaderArgumentTest, FirstMissingArgumentIsReported) {
  const MepCategoryQbaseUtil& reader = MepCategoryQbaseUtil::getInstance();
  CQbase connection;  // never opened: a check that passes must not reach it
  CQbase* qb = &connection;
  dral::OwnerPtr<IPevoPropertyInfo> noProperty;
  dral::OwnerPtr<IPevoCategoryInfo> noCategory;
  const char* property = "MepCategoryQbaseUtil::read_property_att";
  const char* category = "MepCategoryQbaseUtil::read_category_att";
  const struct {
    std::function<bool()> call;
    const char* function;
    const wchar_t* message;
    const wchar_t* date;
    PevoStatusKind kind;
  } cases[] = {
      {[&] { return reader.read_property_att(nullptr, nullptr, noProperty); }, property, L"qb为空", L"2020-10-31",
       PevoStatusKind::BadArgument},
      {[&] { return reader.read_property_att(qb, nullptr, noProperty); }, property, L"qb_map为空", L"2020-10-31",
       PevoStatusKind::BadArgument},
      {[&] { return reader.read_property_att(qb, qb, noProperty); }, property, L"retProperty为空", L"2020-10-31",
       PevoStatusKind::NoRecord},
      {[&] { return reader.read_category_att(nullptr, nullptr, nullptr, noCategory); }, category, L"qb为空",
       L"2020-10-31", PevoStatusKind::BadArgument},
      {[&] { return reader.read_category_att(qb, nullptr, nullptr, noCategory); }, category, L"qb_Property为空",
       L"2021-12-23", PevoStatusKind::BadArgument},
      {[&] { return reader.read_category_att(qb, qb, nullptr, noCategory); }, category, L"qb_map为空", L"2020-10-31",
       PevoStatusKind::BadArgument},
      {[&] { return reader.read_category_att(qb, qb, qb, noCategory); }, category, L"retCate为空", L"2020-10-31",
       PevoStatusKind::NoRecord},
  };
  for (const auto& c : cases) {
    WarningCapture warnings;
    EXPECT_FALSE(c.call());
    const auto taken = warnings.Take();
    ASSERT_EQ(taken.size(), 1u) << c.function;
    EXPECT_EQ(taken[0].function, c.function);
    EXPECT_EQ(taken[0].message, c.message);
    EXPECT_EQ(taken[0].date, c.date);
    EXPECT_EQ(PevoLastStatusKind(), c.kind) << c.function;
  }
}

TEST(ReaderArgumentTest, EmptyPathsOrHandleOpenNothing) {
  const MepCategoryQbaseUtil& reader = MepCategoryQbaseUtil::getInstance();
  CQbase connection;
  const struct {
    const wchar_t* dataFile;
    const wchar_t* ddqFile;
    CQbase* db;
    PevoStatusKind kind;
  } cases[] = {
      {L"", L"x.ddq", &connection, PevoStatusKind::NoCatalog},
      {L"x.qpd", L"", &connection, PevoStatusKind::NoCatalog},
      {L"x.qpd", L"x.ddq", nullptr, PevoStatusKind::BadArgument},
      {L"x.qpd", L"x.ddq", &connection, PevoStatusKind::NoCatalog},  // no such files
  };
  for (const auto& c : cases) {
    SetPevoLastStatus(PevoStatusKind::Found);
    EXPECT_FALSE(reader.openQbaseDatabase(c.dataFile, c.ddqFile, c.db));
    EXPECT_EQ(PevoLastStatusKind(), c.kind);
  }
}

}  // namespace
}  // namespace pevo::test
