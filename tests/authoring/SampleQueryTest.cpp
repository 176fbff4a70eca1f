// The sample catalogue as the build leaves it in the default catalogue
// directory, queried through the library as a host queries it.

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "Db/PevoCategoryInfoAndPropInfo/AddinEntry.h"
#include "interface/IPevoCategoryInfoFactory.h"
#include "interface/IPevoCategoryInfoUtils.h"
#include "interface/PevoCategoryInfoFilePath.h"

namespace pevo {
namespace {

class SampleQueryTest : public ::testing::Test {
protected:
  SampleQueryTest() {
    InitializeAddin();  // as a host does; it also keeps the add-in linked
    // A directory set by the host wins over PEVO_CATALOG_DIR, so a variable left in the
    // environment does not redirect these queries.
    PevoCategoryInfoFilePath::SetCatalogDirectory(PevoCategoryInfoFilePath::DefaultCatalogDirectory());
    // Without a factory `service` stays empty. SetUp reports that, because gtest's ASSERT macros
    // return from the function and cannot be used in a constructor.
    if (IPevoCategoryInfoFactory* factory = IPevoCategoryInfoFactory::Get()) {
      service = factory->CreateCategoryInfoUtils();
    }
  }
  // The setting outlives the fixture, so it is cleared here for whatever test runs next in the
  // same process.
  ~SampleQueryTest() override { PevoCategoryInfoFilePath::SetCatalogDirectory(L""); }

  // A fatal failure in SetUp keeps the test body from running, which is why the bodies use
  // `service` without checking it.
  void SetUp() override { ASSERT_TRUE(service) << "the add-in published no factory"; }

  dral::OwnerPtr<IPevoCategoryInfoUtils> service;
};

TEST_F(SampleQueryTest, DisciplinesWithTheirStandardCodes) {
  std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>> disciplines;
  ASSERT_TRUE(service->GetDisciplineInfoList(disciplines));
  // The codes are copied into a plain map so that one comparison covers them all and also fails on
  // a missing or an extra discipline.
  std::map<std::wstring, std::wstring> codes;
  for (const auto& [code, discipline] : disciplines) {
    codes[code] = discipline->GetStandardCode();
  }
  EXPECT_EQ(codes, (std::map<std::wstring, std::wstring>{{L"ELEC", L"23-35 00 00"},
                                                         {L"FIRE", L"23-37 00 00"},
                                                         {L"HVAC", L"23-30 00 00"},
                                                         {L"PLUMB", L"23-31 00 00"}}));
  EXPECT_EQ(disciplines.at(L"HVAC")->GetDesc(), L"Heizung, Lüftung, Klima · 暖通空调");
  EXPECT_EQ(disciplines.at(L"HVAC")->GetCategoryInfoList().size(), 5u);
}

TEST_F(SampleQueryTest, CategoryByStandardCodeWithItsPropertiesAsTheCategoryUsesThem) {
  dral::OwnerPtr<IPevoCategoryInfo> round;
  // ASSERT rather than EXPECT, since the lines below dereference `round`.
  ASSERT_TRUE(service->GetCategoryInfoByStandardCode(L"23-30 10 11 12", round));
  EXPECT_EQ(round->GetName(), L"Round duct");
  EXPECT_EQ(round->GetDesc(), L"Rundrohr · 圆形风管");
  EXPECT_EQ(round->GetMappedId(), L"HVAC.AIR.DUCT.ROUND");
  EXPECT_TRUE(round->GetComputeSpecification());
  EXPECT_FALSE(round->GetTechnicalCurve());

  // The property is reached through a raw pointer that the test does not delete, so `round` stays
  // in scope for as long as the pointer is used.
  const IPevoPropertyInfo* material = round->GetPropertyInforByStandardCode(L"49-21 01");
  ASSERT_NE(material, nullptr);
  // The category narrows the value list: three values appear here, while the property fetched by
  // itself further down has eleven. The values keep their own numbers, so 4 follows 2 instead of
  // being renumbered to 3.
  EXPECT_EQ(material->GetEnumValueList(),
            (std::map<int, std::wstring>{{1, L"Galvanised steel"}, {2, L"Stainless steel 1.4301"}, {4, L"Aluminium"}}));
  const IPevoPropertyInfo* length = round->GetPropertyInforByStandardCode(L"49-11 03");
  ASSERT_NE(length, nullptr);
  EXPECT_TRUE(length->IsInstanceParam());
  EXPECT_TRUE(length->IsEditableInPP());
  EXPECT_EQ(length->GetDisplayType(), 4) << "Length";

  // The lookup is now run backwards, from the category's id to the code that found it.
  std::wstring code;
  EXPECT_TRUE(service->GetStandardCodeByCategoryGuid(round->GetId(), code));
  EXPECT_EQ(code, L"23-30 10 11 12");
}

TEST_F(SampleQueryTest, CategoryByMappedNameAndById) {
  dral::OwnerPtr<IPevoCategoryInfo> byName;
  ASSERT_TRUE(service->GetCategoryInfoByMappedName(L"FIRE.SPR.HEAD.PENDENT", byName));
  EXPECT_EQ(byName->GetName(), L"Pendent sprinkler");
  dral::OwnerPtr<IPevoCategoryInfo> byId;
  // The id comes from the first result, so both lookups must lead to the same category. Code and
  // property count are then compared between two separately filled objects.
  ASSERT_TRUE(service->GetCategoryInfo(byName->GetId(), byId));
  EXPECT_EQ(byId->GetStandardCode(), byName->GetStandardCode());
  EXPECT_EQ(byId->GetPropertyInfoList().size(), byName->GetPropertyInfoList().size());
}

TEST_F(SampleQueryTest, PropertyAndValueStandardCodes) {
  dral::OwnerPtr<IPevoPropertyInfo> material;
  // The code asked for is that of value 4, and the property returned has the shorter code 49-21
  // 01.
  ASSERT_TRUE(service->GetPropertyInfoByStandardCode(L"49-21 01 04", material))
      << "the code of a value finds its property";
  EXPECT_EQ(material->GetName(), L"Material");
  EXPECT_EQ(material->GetEnumValueList().size(), 11u);
  // This list maps from code to value number, the reverse of GetEnumValueList, which maps from
  // number to text.
  EXPECT_EQ(material->GetEnumValueStandardCodeList().at(L"49-21 01 04"), 4);

  std::wstring code;
  // The last argument chooses the code: 4 gives that of value 4, and -1 gives the property's own.
  // Both calls write to the same string.
  EXPECT_TRUE(service->GetStandardCodeByPropertyGuid(material->GetId(), code, 4));
  EXPECT_EQ(code, L"49-21 01 04");
  EXPECT_TRUE(service->GetStandardCodeByPropertyGuid(material->GetId(), code, -1));
  EXPECT_EQ(code, L"49-21 01");
}

TEST_F(SampleQueryTest, UnitTable) {
  std::map<std::wstring, short> units;
  // Three of the four keys hold characters beyond ASCII, so the lookups also check that unit texts
  // arrive undamaged as wide strings.
  ASSERT_TRUE(service->GetPevoUnitInformation(units));
  EXPECT_EQ(units.at(L"mm"), 1);
  EXPECT_EQ(units.at(L"m²"), 3);
  EXPECT_EQ(units.at(L"°C"), 19);
  EXPECT_EQ(units.at(L"min⁻¹"), 28);
}

}  // namespace
}  // namespace pevo
