// The factory that the add-in publishes when it is loaded (this test links
// the add-in, so it is loaded before main).

#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/RecordFactory.h"
#include "Db/PevoCategoryInfoAndPropInfo/PevoCategoryInfo.h"
#include "Db/PevoCategoryInfoAndPropInfo/PevoCategoryInfoUtils.h"
#include "Db/PevoCategoryInfoAndPropInfo/PevoDisciplineInfo.h"
#include "Db/PevoCategoryInfoAndPropInfo/PevoPropertyInfo.h"
#include "interface/IPevoCategoryInfoFactory.h"
#include "tests/addin/RecordProbes.h"

namespace pevo {
namespace {

using test::DestructionLog;
using test::MakeProbeCategory;
using test::MakeProbeProperty;

// Throws instead of asserting because gtest's ASSERT macros return void and do not compile in a
// function that returns a reference. The exception fails the calling test before a null factory
// can be dereferenced.
IPevoCategoryInfoFactory& Factory() {
  IPevoCategoryInfoFactory* factory = IPevoCategoryInfoFactory::Get();
  if (factory == nullptr) throw std::runtime_error("no factory published");
  return *factory;
}

TEST(Factory, IsPublishedAtLoad) { EXPECT_NE(IPevoCategoryInfoFactory::Get(), nullptr); }

TEST(Factory, EachCallGivesADistinctEmptyRecordThatKeepsItsConcreteDeleter) {
  auto d1 = Factory().CreateDisciplineInfo();
  auto d2 = Factory().CreateDisciplineInfo();
  auto c1 = Factory().CreateCategoryInfo();
  auto c2 = Factory().CreateCategoryInfo();
  auto p1 = Factory().CreatePropertyInfo();
  auto p2 = Factory().CreatePropertyInfo();
  ASSERT_TRUE(d1 && d2 && c1 && c2 && p1 && p2);
  EXPECT_NE(d1.get(), d2.get());
  EXPECT_NE(c1.get(), c2.get());
  EXPECT_NE(p1.get(), p2.get());
  // Compared by address: two records of one class must each carry a deleter object of their own,
  // not share one.
  EXPECT_NE(d1.deleter(), d2.deleter());

  // The owners are interface-typed, so typeid of the dereferenced pointer is needed to see the
  // dynamic type. It shows which class the deleter was made for, which must be the concrete record
  // even after conversion to the interface.
  EXPECT_EQ(typeid(*d1.deleter()), typeid(dral::OwnerPtrDeleter<PevoDisciplineInfo>));
  EXPECT_EQ(typeid(*c1.deleter()), typeid(dral::OwnerPtrDeleter<PevoCategoryInfo>));
  EXPECT_EQ(typeid(*p1.deleter()), typeid(dral::OwnerPtrDeleter<PevoPropertyInfo>));
  EXPECT_EQ(typeid(*d1), typeid(PevoDisciplineInfo));
  EXPECT_EQ(typeid(*c1), typeid(PevoCategoryInfo));
  EXPECT_EQ(typeid(*p1), typeid(PevoPropertyInfo));

  EXPECT_EQ(d1->GetCode(), L"");
  EXPECT_TRUE(d1->GetCategoryInfoList().empty());
  EXPECT_EQ(c1->GetId(), L"");
  EXPECT_TRUE(c1->GetCategoryInfoList().empty());
  EXPECT_TRUE(c1->GetPropertyInfoList().empty());
  EXPECT_EQ(p1->GetStorageType(), 6);
  EXPECT_EQ(p1->GetDisplayType(), 0);

  // Filling one leaves its twin empty.
  c1->AddCategoryInfo(Factory().CreateCategoryInfo());
  EXPECT_TRUE(c2->GetCategoryInfoList().empty());
}

// The readers copy a property that many categories list from one record;
// each copy is a record of its own that changes alone.
TEST(Factory, CopiesOfAPropertyRecordAreEqualAndChangeAlone) {
  // Copying is not reached through the factory interface but through a second type that the same
  // object must implement. The cast gives null if it does not, and the ASSERT stops the test
  // before the pointer is used.
  auto* copier = dynamic_cast<PropertyRecordCopier*>(&Factory());
  ASSERT_NE(copier, nullptr);
  dral::OwnerPtr<IPevoPropertyInfo> original = Factory().CreatePropertyInfo();
  original->SetName(L"Width");
  original->SetParameterType(L"Length");
  original->SetEnumValueList({{1, L"one"}, {2, L"two"}});
  original->SetEnumValueStandardCodeList({{L"C1", 1}});
  dral::OwnerPtr<IPevoPropertyInfo> copy = copier->CopyPropertyInfo(*original);
  ASSERT_TRUE(copy);
  EXPECT_EQ(typeid(*copy.deleter()), typeid(dral::OwnerPtrDeleter<PevoPropertyInfo>));
  EXPECT_EQ(copy->GetName(), L"Width");
  EXPECT_EQ(copy->GetParameterType(), original->GetParameterType());
  EXPECT_EQ(copy->GetEnumValueList(), original->GetEnumValueList());
  EXPECT_EQ(copy->GetEnumValueStandardCodeList(), original->GetEnumValueStandardCodeList());

  // The copy loses value 1 and changes its name, then the original is destroyed before the reads.
  // A copy that borrowed the original's storage would fail here. The code list is never set on the
  // copy, so it must still hold C1 from the copying.
  copy->SetEnumValueList({{2, L"two"}});
  copy->SetName(L"Height");
  original.reset();
  EXPECT_EQ(copy->GetName(), L"Height");
  EXPECT_EQ(copy->GetEnumValueList(), (std::map<int, std::wstring>{{2, L"two"}}));
  EXPECT_EQ(copy->GetEnumValueStandardCodeList(), (std::map<std::wstring, int>{{L"C1", 1}}));
}

TEST(Factory, QueryServicesAreDistinct) {
  auto s1 = Factory().CreateCategoryInfoUtils();
  auto s2 = Factory().CreateCategoryInfoUtils();
  ASSERT_TRUE(s1 && s2);
  EXPECT_NE(s1.get(), s2.get());
  EXPECT_EQ(typeid(*s1.deleter()), typeid(dral::OwnerPtrDeleter<PevoCategoryInfoUtils>));
}

// The log is declared before the owners because the probes keep a reference to it and write to it
// in their destructors; it has to outlive them.
TEST(Factory, TreeFromTheFactoryIsDestroyedWholeThroughTheInterface) {
  DestructionLog log;
  dral::OwnerPtr<IPevoDisciplineInfo> discipline = Factory().CreateDisciplineInfo();
  dral::OwnerPtr<IPevoCategoryInfo> category = Factory().CreateCategoryInfo();
  category->SetId(L"c");
  category->AddCategoryInfo(MakeProbeCategory(L"sub", log));
  category->AddPropertyInfo(MakeProbeProperty(L"prop", log));
  // Ownership passes to the discipline here, so the discipline is the only thing keeping the
  // category and its two probes alive.
  discipline->AddCategoryInfo(std::move(category));
  discipline = nullptr;
  // The comparison is exact, so it fixes the order as well as the completeness: the property goes
  // before the subcategory, although the subcategory was added first. The middle category comes
  // from the factory and is no probe, so it leaves no entry.
  EXPECT_EQ(log, (DestructionLog{L"property prop", L"category sub"}));
}

}  // namespace
}  // namespace pevo
