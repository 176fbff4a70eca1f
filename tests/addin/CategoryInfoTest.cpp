#include "Db/PevoCategoryInfoAndPropInfo/PevoCategoryInfo.h"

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
using test::MakeProbeProperty;
using test::MakeProperty;
using test::PositionIn;

TEST(CategoryInfo, DefaultRecordIsEmpty) {
  const auto c = PevoCategoryInfo::Create();
  for (const std::wstring& text : {c->GetId(), c->GetParentId(), c->GetCode(), c->GetName(), c->GetDesc(),
                                   c->GetMappedId(), c->GetStandardCode()}) {
    EXPECT_EQ(text, L"");
  }
  EXPECT_EQ(c->GetOrder(), 0);
  EXPECT_FALSE(c->GetTechnicalCurve());
  EXPECT_FALSE(c->GetComputeSpecification());
  EXPECT_TRUE(c->GetCategoryInfoList().empty());
  EXPECT_TRUE(c->GetPropertyInfoList().empty());
  EXPECT_EQ(typeid(*c.deleter()), typeid(dral::OwnerPtrDeleter<PevoCategoryInfo>));
}

TEST(CategoryInfo, SettersReachTheirOwnFieldOnly) {
  PevoCategoryInfo c;
  c.SetId(L"id");
  c.SetParentId(L"parent");
  c.SetCode(L"code");
  c.SetName(L"name");
  c.SetDesc(L"desc");
  c.SetMappedId(L"mapped");
  c.SetStandardCode(L"standard");
  c.SetOrder(-3);
  c.SetTechnicalCurve(true);
  EXPECT_EQ(c.GetId(), L"id");
  EXPECT_EQ(c.GetParentId(), L"parent");
  EXPECT_EQ(c.GetCode(), L"code");
  EXPECT_EQ(c.GetName(), L"name");
  EXPECT_EQ(c.GetDesc(), L"desc");
  EXPECT_EQ(c.GetMappedId(), L"mapped");
  EXPECT_EQ(c.GetStandardCode(), L"standard");
  EXPECT_EQ(c.GetOrder(), -3);
  EXPECT_TRUE(c.GetTechnicalCurve());
  EXPECT_FALSE(c.GetComputeSpecification());
  c.SetComputeSpecification(true);
  EXPECT_TRUE(c.GetComputeSpecification());
  c.SetName(c.GetName());
  EXPECT_EQ(c.GetName(), L"name");
}

TEST(CategoryInfo, SixArgumentConstructorTakesTheMapAsItIs) {
  std::map<std::wstring, dral::OwnerPtr<IPevoCategoryInfo>> children;
  children.emplace(L"key-not-id", MakeCategory(L"child"));
  children.emplace(L"empty", nullptr);
  PevoCategoryInfo c(L"id", L"code", L"name", L"desc", L"parent", std::move(children));

  EXPECT_EQ(c.GetId(), L"id");
  EXPECT_EQ(c.GetCode(), L"code");
  EXPECT_EQ(c.GetName(), L"name");
  EXPECT_EQ(c.GetDesc(), L"desc");
  EXPECT_EQ(c.GetParentId(), L"parent");
  EXPECT_EQ(c.GetMappedId(), L"");
  EXPECT_EQ(c.GetStandardCode(), L"");
  EXPECT_EQ(c.GetOrder(), 0);
  EXPECT_FALSE(c.GetTechnicalCurve());
  EXPECT_FALSE(c.GetComputeSpecification());
  EXPECT_TRUE(c.GetPropertyInfoList().empty());

  EXPECT_EQ(KeysOf(c.GetCategoryInfoList()), std::vector<std::wstring>{L"key-not-id"});
  const auto owned = c.GetCategoryInfoOwnerPtrList();
  EXPECT_EQ(KeysOf(owned), (std::vector<std::wstring>{L"empty", L"key-not-id"}));
  EXPECT_FALSE(owned.at(L"empty"));
}

TEST(CategoryInfo, FirstChildUnderAKeyStaysAndTheNewcomerIsDestroyedAtOnce) {
  DestructionLog log;
  PevoCategoryInfo c;
  c.AddCategoryInfo(MakeProbeCategory(L"same", log));
  c.AddPropertyInfo(MakeProbeProperty(L"same", log));
  const IPevoCategoryInfo* firstCategory = c.GetCategoryInfoList().at(L"same");
  const IPevoPropertyInfo* firstProperty = c.GetPropertyInfoList().at(L"same");

  auto second = MakeProbeCategory(L"same", log);
  c.AddCategoryInfo(std::move(second));
  EXPECT_EQ(log, DestructionLog{L"category same"});
  c.AddPropertyInfo(MakeProbeProperty(L"same", log));
  EXPECT_EQ(log, (DestructionLog{L"category same", L"property same"}));

  EXPECT_EQ(c.GetCategoryInfoList(), (std::map<std::wstring, const IPevoCategoryInfo*>{{L"same", firstCategory}}));
  EXPECT_EQ(c.GetPropertyInfoList(), (std::map<std::wstring, const IPevoPropertyInfo*>{{L"same", firstProperty}}));
}

TEST(CategoryInfo, KeyIsTheIdentifierAtInsertion) {
  PevoCategoryInfo c;
  auto child = PevoCategoryInfo::Create();
  PevoCategoryInfo* raw = child.get();
  child->SetId(L"B");
  c.AddCategoryInfo(std::move(child));
  raw->SetId(L"A");
  auto property = MakeProperty(L"P");
  IPevoPropertyInfo* rawProperty = property.get();
  c.AddPropertyInfo(std::move(property));
  rawProperty->SetId(L"Q");

  EXPECT_EQ(KeysOf(c.GetCategoryInfoList()), std::vector<std::wstring>{L"B"});
  EXPECT_EQ(c.GetCategoryInfoList().at(L"B")->GetId(), L"A");
  EXPECT_EQ(KeysOf(c.GetPropertyInfoList()), std::vector<std::wstring>{L"P"});
  // A newcomer whose identifier equals the renamed child's new one is a new key.
  c.AddCategoryInfo(MakeCategory(L"A"));
  EXPECT_EQ(KeysOf(c.GetCategoryInfoList()), (std::vector<std::wstring>{L"A", L"B"}));
}

TEST(CategoryInfo, OwnerListMovesTheSubCategoriesOutOnceAndLeavesThePropertiesAlone) {
  PevoCategoryInfo c;
  c.AddCategoryInfo(MakeCategory(L"x"));
  c.AddCategoryInfo(MakeCategory(L"y"));
  c.AddPropertyInfo(MakeProperty(L"p"));

  const auto first = c.GetCategoryInfoOwnerPtrList();
  EXPECT_EQ(KeysOf(first), (std::vector<std::wstring>{L"x", L"y"}));
  EXPECT_EQ(first.at(L"y")->GetId(), L"y");
  EXPECT_TRUE(c.GetCategoryInfoOwnerPtrList().empty());
  EXPECT_TRUE(c.GetCategoryInfoList().empty());
  EXPECT_EQ(KeysOf(c.GetPropertyInfoList()), std::vector<std::wstring>{L"p"});
}

TEST(CategoryInfo, ListsFollowCodeUnitOrder) {
  PevoCategoryInfo c;
  for (const wchar_t* id : {L"b", L"ab", L"B", L"\u4E2D", L"a", L"Z", L"A"}) {
    c.AddCategoryInfo(MakeCategory(id));
    c.AddPropertyInfo(MakeProperty(id));
  }
  const std::vector<std::wstring> expected{L"A", L"B", L"Z", L"a", L"ab", L"b", L"\u4E2D"};
  EXPECT_EQ(KeysOf(c.GetCategoryInfoList()), expected);
  EXPECT_EQ(KeysOf(c.GetPropertyInfoList()), expected);
}

TEST(CategoryInfo, PropertyByStandardCodeIsTheFirstExactMatchInKeyOrder) {
  PevoCategoryInfo c;
  EXPECT_EQ(c.GetPropertyInforByStandardCode(L""), nullptr);
  c.AddPropertyInfo(MakeProperty(L"b", L"X"));
  c.AddPropertyInfo(MakeProperty(L"a", L"X"));
  c.AddPropertyInfo(MakeProperty(L"d", L""));
  c.AddPropertyInfo(MakeProperty(L"c", L""));
  c.AddPropertyInfo(MakeProperty(L"e", L"x"));

  const struct {
    const wchar_t* code;
    const wchar_t* expectedId;  // null: no property
  } cases[] = {
      {L"X", L"a"}, {L"", L"c"}, {L"x", L"e"}, {L"X ", nullptr}, {L" X", nullptr}, {L"Y", nullptr},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::wstring(test.code));
    const IPevoPropertyInfo* found = c.GetPropertyInforByStandardCode(test.code);
    if (test.expectedId == nullptr) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->GetId(), test.expectedId);
      EXPECT_EQ(found, c.GetPropertyInfoList().at(test.expectedId));
    }
  }
}

TEST(CategoryInfo, DestroyingARecordDestroysItsTreePropertiesBeforeSubCategories) {
  DestructionLog log;
  {
    auto root = MakeProbeCategory(L"root", log);
    auto branch = MakeProbeCategory(L"branch", log);
    branch->AddCategoryInfo(MakeProbeCategory(L"leaf", log));
    branch->AddPropertyInfo(MakeProbeProperty(L"branch-prop", log));
    root->AddCategoryInfo(std::move(branch));
    root->AddCategoryInfo(MakeProbeCategory(L"sibling", log));
    root->AddPropertyInfo(MakeProbeProperty(L"root-prop", log));
    EXPECT_TRUE(log.empty());
  }
  ASSERT_EQ(log.size(), 6u);
  for (const wchar_t* name : {L"category root", L"category branch", L"category leaf", L"category sibling",
                              L"property root-prop", L"property branch-prop"}) {
    EXPECT_LT(PositionIn(log, name), log.size()) << name;
  }
  EXPECT_LT(PositionIn(log, L"property root-prop"), PositionIn(log, L"category branch"));
  EXPECT_LT(PositionIn(log, L"property root-prop"), PositionIn(log, L"category sibling"));
  EXPECT_LT(PositionIn(log, L"property branch-prop"), PositionIn(log, L"category leaf"));
}

}  // namespace
}  // namespace pevo
