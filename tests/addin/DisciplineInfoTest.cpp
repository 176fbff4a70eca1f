#include "Db/PevoCategoryInfoAndPropInfo/PevoDisciplineInfo.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <utility>

#include "tests/addin/RecordProbes.h"

namespace pevo {
namespace {

using test::DestructionLog;
using test::KeysOf;
using test::MakeCategory;
using test::MakeProbeCategory;

TEST(DisciplineInfo, DefaultAndCodeNameConstructorsLeaveTheRestEmpty) {
  const auto d = PevoDisciplineInfo::Create();
  for (const std::wstring& text : {d->GetId(), d->GetCode(), d->GetName(), d->GetDesc(), d->GetStandardCode()}) {
    EXPECT_EQ(text, L"");
  }
  EXPECT_EQ(d->GetOrder(), 0);
  EXPECT_TRUE(d->GetCategoryInfoList().empty());
  EXPECT_EQ(typeid(*d.deleter()), typeid(dral::OwnerPtrDeleter<PevoDisciplineInfo>));

  std::map<std::wstring, dral::OwnerPtr<IPevoCategoryInfo>> categories;
  categories.emplace(L"key-not-id", MakeCategory(L"c"));
  categories.emplace(L"empty", nullptr);
  PevoDisciplineInfo named(L"HVAC", L"\u6696\u901A", std::move(categories));
  EXPECT_EQ(named.GetCode(), L"HVAC");
  EXPECT_EQ(named.GetName(), L"\u6696\u901A");
  EXPECT_EQ(named.GetId(), L"");
  EXPECT_EQ(named.GetDesc(), L"");
  EXPECT_EQ(named.GetStandardCode(), L"");
  EXPECT_EQ(named.GetOrder(), 0);
  EXPECT_EQ(KeysOf(named.GetCategoryInfoList()), std::vector<std::wstring>{L"key-not-id"});
  EXPECT_EQ(KeysOf(named.GetCategoryInfoOwnerPtrList()), (std::vector<std::wstring>{L"empty", L"key-not-id"}));
}

TEST(DisciplineInfo, SettersReachTheirOwnFieldOnly) {
  PevoDisciplineInfo d;
  d.SetId(L"id");
  d.SetCode(L"code");
  d.SetName(L"name");
  d.SetDesc(L"desc");
  d.SetStandardCode(L"standard");
  d.SetOrder(4);
  EXPECT_EQ(d.GetId(), L"id");
  EXPECT_EQ(d.GetCode(), L"code");
  EXPECT_EQ(d.GetName(), L"name");
  EXPECT_EQ(d.GetDesc(), L"desc");
  EXPECT_EQ(d.GetStandardCode(), L"standard");
  EXPECT_EQ(d.GetOrder(), 4);
}

TEST(DisciplineInfo, FirstCategoryUnderAKeyStaysAndTheNewcomerIsDestroyedAtOnce) {
  DestructionLog log;
  PevoDisciplineInfo d;
  d.AddCategoryInfo(MakeProbeCategory(L"same", log));
  d.AddCategoryInfo(MakeProbeCategory(L"other", log));
  const IPevoCategoryInfo* first = d.GetCategoryInfoList().at(L"same");
  d.AddCategoryInfo(MakeProbeCategory(L"same", log));
  EXPECT_EQ(log, DestructionLog{L"category same"});
  EXPECT_EQ(d.GetCategoryInfoList().at(L"same"), first);
  EXPECT_EQ(d.GetCategoryInfoList().size(), 2u);
}

TEST(DisciplineInfo, OwnerListMovesTheCategoriesOutOnce) {
  DestructionLog log;
  PevoDisciplineInfo d;
  d.AddCategoryInfo(MakeProbeCategory(L"b", log));
  d.AddCategoryInfo(MakeProbeCategory(L"a", log));
  {
    auto taken = d.GetCategoryInfoOwnerPtrList();
    EXPECT_EQ(KeysOf(taken), (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_TRUE(d.GetCategoryInfoList().empty());
    EXPECT_TRUE(d.GetCategoryInfoOwnerPtrList().empty());
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(log.size(), 2u);  // the taken map owned them
}

}  // namespace
}  // namespace pevo
