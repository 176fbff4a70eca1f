// The small catalogue compiled: every kind of item reaches its record.

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/authoring/SmallCatalog.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"

namespace pevo::catalog {
namespace {

using nlohmann::json;
using test::OnlyRecordWhere;
using test::RecordsWhere;

// Compiles the small catalogue afresh for each fixture test and compares the resulting JSON with
// the expected records. Records are found by store, class and one attribute value. Where an
// expected record refers to an item whose id is derived, the id is looked up in the compiled
// output instead of being written as a literal. The last test works without the fixture: it
// compiles the first JSON block of the authoring guide, so the documented example has to stay
// valid.
class CompileTest : public ::testing::Test {
protected:
  CompileTest() : records(CompileAuthoringSource(test::SmallCatalog())) {}

  // Lets an expectation follow a reference between records without fixing the derived id; at()
  // throws if the record found has no id.
  std::string IdOf(const std::string& store, const std::string& recordClass, const std::string& attribute,
                   const json& value) const {
    return OnlyRecordWhere(records, store, recordClass, attribute, value).at("id");
  }

  json records;
};

TEST_F(CompileTest, StoresHoldTheRecordsInDocumentOrder) {
  EXPECT_EQ(records.at("format"), "pevo-catalog/1");
  const auto& stores = records.at("stores");
  std::vector<std::string> categoryStore;
  for (const auto& record : stores.at("category")) {
    // A record without attribute 1600 would show up as "CAT:" in the comparison instead of
    // throwing.
    categoryStore.push_back(record.at("class").get<std::string>() + ":" + record.at("attrs").value("1600", ""));
  }
  // Parents come before their children: HVAC lists DUCT under 1603, and DUCT lists ROUND.
  EXPECT_EQ(categoryStore, (std::vector<std::string>{"DIS:HVAC", "CAT:DUCT", "CAT:ROUND"}));
  EXPECT_EQ(stores.at("property").size(), 3u);
  EXPECT_EQ(stores.at("mapping").size(), 7u);  // 5 mapping records, 2 units
}

TEST_F(CompileTest, DisciplineAndItsStandardCode) {
  const json discipline = OnlyRecordWhere(records, "category", "DIS", "1600", "HVAC");
  const std::string ductId = IdOf("category", "CAT", "1600", "DUCT");
  // The whole object is compared, so an unexpected extra attribute fails the test just as a
  // missing one does.
  EXPECT_EQ(discipline.at("attrs"), (json{{"1600", "HVAC"},
                                          {"1503", "Heating, ventilation and air conditioning"},
                                          {"1500", "Heizung, Lüftung, Klima"},
                                          {"1114", 1},
                                          {"1603", {ductId}}}));
  // A mapping record points to its item through 1508. Attribute 1100 is 1 for disciplines and
  // categories and 0 for properties, as the later tests show.
  const json mapping = OnlyRecordWhere(records, "mapping", "PMD", "1508", discipline.at("id"));
  EXPECT_EQ(mapping.at("attrs"),
            (json{{"1508", discipline.at("id")}, {"1509", "23-30 00 00"}, {"1100", 1}, {"1110", 0}}));
}

TEST_F(CompileTest, CategoriesWithTheirEntriesAndMappings) {
  const std::string widthId = IdOf("property", "PRT", "1503", "Width");
  const std::string materialId = IdOf("property", "PRT", "1503", "Material");
  const json duct = OnlyRecordWhere(records, "category", "CAT", "1600", "DUCT");
  // The allowed numbers are joined with ";" and not sorted, hence "3;1". An entry without a
  // restriction holds an empty string rather than lacking the field, and flags are stored as 0 or
  // 1, not as booleans.
  EXPECT_EQ(
      duct.at("attrs"),
      (json{
          {"1600", "DUCT"},
          {"1503", "Duct"},
          {"1500", "风管"},
          {"1108", 0},
          {"1109", 1},
          {"1603", {"C-ROUND"}},
          {"1605",
           {{{"property", widthId}, {"allowed", ""}, {"instance", 0}, {"visible", 1}, {"editable", 0}, {"nonBasic", 0}},
            {{"property", materialId},
             {"allowed", "3;1"},
             {"instance", 1},
             {"visible", 0},
             {"editable", 1},
             {"nonBasic", 1}}}}}));
  EXPECT_EQ(OnlyRecordWhere(records, "mapping", "PMD", "1508", duct.at("id")).at("attrs"),
            (json{{"1508", duct.at("id")}, {"1507", "Duct"}, {"1509", "23-30 10 00"}, {"1100", 1}, {"1110", 0}}));

  const json round = OnlyRecordWhere(records, "category", "CAT", "1600", "ROUND");
  EXPECT_EQ(round.at("id"), "C-ROUND");
  EXPECT_EQ(round.at("attrs").at("1108"), 1);
  EXPECT_EQ(round.at("attrs").at("1605")[0].at("property"), "P-DIA");
  EXPECT_FALSE(round.at("attrs").contains("1603")) << "no sub-categories, no list";
  EXPECT_FALSE(round.at("attrs").contains("1500")) << "absent fields stay absent";
  // An item with nothing to map gets no mapping record at all, rather than one with empty
  // attributes.
  EXPECT_TRUE(RecordsWhere(records, "mapping", "PMD", "1508", "C-ROUND").empty());
}

TEST_F(CompileTest, PropertiesWithUnitsValuesAndTheirMappings) {
  const json width = OnlyRecordWhere(records, "property", "PRT", "1503", "Width");
  EXPECT_EQ(width.at("attrs"), (json{{"1503", "Width"},
                                     {"1505", "Dimensions"},
                                     {"1500", "Clear width"},
                                     {"1518", "Length"},
                                     {"1101", 3},
                                     {"1102", 2}}))
      << "unit type \"mm\" is the number of that unit";
  EXPECT_EQ(OnlyRecordWhere(records, "mapping", "PMD", "1508", width.at("id")).at("attrs"),
            (json{{"1508", width.at("id")}, {"1509", "23-90 10 10"}, {"1100", 0}, {"1110", 0}}));

  const json diameter = OnlyRecordWhere(records, "property", "PRT", "1503", "Ø Diameter");
  EXPECT_EQ(diameter.at("id"), "P-DIA");
  // The unit table holds just the numbers 2 and 5, so a numeric unit type such as 7 is kept
  // without needing an entry there.
  EXPECT_EQ(diameter.at("attrs").at("1102"), 7);

  const json material = OnlyRecordWhere(records, "property", "PRT", "1503", "Material");
  EXPECT_EQ(material.at("attrs").at("1604"), (json{{{"number", 1}, {"text", "Steel"}},
                                                   {{"number", 2}, {"text", "Aluminium"}},
                                                   {{"number", 3}, {"text", "PVC-U"}}}));
  // Both records carry the property's id in 1508. The one for the property itself has 1110 = 0;
  // the one for a value has 1110 = 1 and the value's number in 1111, here 1 for Steel.
  const json mappings = RecordsWhere(records, "mapping", "PMD", "1508", material.at("id"));
  // Guards the two index accesses below, which do no bounds check on a const json.
  ASSERT_EQ(mappings.size(), 2u);
  EXPECT_EQ(mappings[0].at("attrs"), (json{{"1508", material.at("id")}, {"1507", "MAT"}, {"1100", 0}, {"1110", 0}}));
  EXPECT_EQ(mappings[1].at("attrs"),
            (json{{"1508", material.at("id")}, {"1509", "23-90 20 01"}, {"1100", 0}, {"1110", 1}, {"1111", 1}}));
}

TEST_F(CompileTest, UnitTable) {
  // Units share the mapping store but use class PUM, with the text in 1509 and the number in 1111.
  // This 2 is what Width carries in 1102.
  EXPECT_EQ(OnlyRecordWhere(records, "mapping", "PUM", "1509", "mm").at("attrs").at("1111"), 2);
  EXPECT_EQ(OnlyRecordWhere(records, "mapping", "PUM", "1509", "m³/h").at("attrs").at("1111"), 5);
}

TEST_F(CompileTest, RecordIdsAreUniqueWithinEachStore) {
  for (const auto& [name, store] : records.at("stores").items()) {
    // A new set per store: an id that occurs in two different stores does not fail this test.
    std::set<std::string> ids;
    for (const auto& record : store) {
      EXPECT_TRUE(ids.insert(record.at("id").get<std::string>()).second)
          << name << " store repeats id " << record.at("id");
    }
  }
}

TEST(DocumentedExampleTest, Compiles) {
  // If the guide cannot be opened, the text stays empty and the search for the opening fence fails
  // the ASSERT below.
  std::ifstream in(PEVO_AUTHORING_GUIDE);
  std::stringstream guide;
  guide << in.rdbuf();
  const std::string text = guide.str();
  const std::size_t start = text.find("```json\n");
  ASSERT_NE(start, std::string::npos);
  const std::size_t end = text.find("```", start + 8);
  // The opening fence with its newline is 8 characters long, so start + 8 is the first character
  // of the JSON, and the length leaves out the closing fence.
  const json records = CompileAuthoringSource(json::parse(text.substr(start + 8, end - start - 8)));
  const json round = OnlyRecordWhere(records, "category", "CAT", "1600", "ROUND");
  EXPECT_EQ(round.at("attrs").at("1605")[1].at("allowed"), "1;3");
}

}  // namespace
}  // namespace pevo::catalog
