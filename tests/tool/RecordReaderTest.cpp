// A catalogue's records read into the model as the queries read them:
// what the model holds of records the authoring form cannot write (a
// discipline's mapped name, a category under two parents or outside every
// discipline, references to nothing, a second mapping record, entries in
// the hex form, damaged entries), and that a built directory read straight
// from its files gives the model its dump gives.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/ScratchDirectory.h"
#include "tools/pevo-catalog/authoring/AuthoringWriter.h"
#include "tools/pevo-catalog/authoring/RecordParser.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"
#include "tools/pevo-catalog/model/StoreReader.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"
#include "tools/pevo-catalog/recordsource/HexBytes.h"
#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"

namespace pevo::catalog {
namespace {

using authoring::CatalogDef;
using authoring::CategoryDef;
using nlohmann::json;

// The small catalogue: category store [D-HVAC, D-WS, C-DUCT, C-ROUND, -ODD
// (in no discipline)]; property store [P-WIDTH, P-MAT]; mapping store
// [C-DUCT, P-MAT, P-MAT value 3, D-HVAC, mm, m²].
json SmallRecords() { return ReadSourceDocument(PEVO_TOOL_TEST_DATA "/small-catalog.json"); }
// Returns a reference into the given records, so a case that assigns through it edits them in
// place. The same holds for Mappings.
json& Categories(json& r) { return r["stores"]["category"]; }
json& Mappings(json& r) { return r["stores"]["mapping"]; }

// Takes records through the same two steps for every test here: they are compiled into a record
// source, and the model is read from that.
CatalogDef Read(const json& records) { return authoring::ReadCatalogRecords(CompileRecordSource(records)); }

// Every placement of each category, as "code path = id".
std::vector<std::string> Placements(const CatalogDef& catalog) {
  // The order is that of the walk, which the expected lists rely on. A category met a second time
  // gets " again" at its end, as in "WS/C-ROUND = C-ROUND again", and one without an id shows
  // nothing after the equals sign.
  std::vector<std::string> found;
  ForEachCategory(catalog, [&](const CategoryVisit& visit) {
    found.push_back(visit.codePath + " = " + visit.category.id.value_or("") + (visit.repeated ? " again" : ""));
  });
  return found;
}

// The place must match exactly, while the reason needs only to contain the given part. Notes
// beyond the one asked for do not make it fail, so a true result says nothing about how many there
// are.
bool Noted(const CatalogDef& catalog, const std::string& place, const std::string& reasonPart) {
  for (const authoring::UnfitRecord& unfit : catalog.unfit)
    if (unfit.place == place && unfit.reason.find(reasonPart) != std::string::npos) return true;
  return false;
}

// One row of the table: change edits a fresh copy of the small catalogue's records, and check
// looks at the model read from them. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores, as GoogleTest requires.
struct HeldCase {
  const char* name;
  std::function<void(json&)> change;
  std::function<void(const CatalogDef&)> check;
};

// The numbers in the changes and in the noted places are positions in the stores as listed above
// SmallRecords: category 1 is D-WS, for example, and mapping 3 is that of D-HVAC. A record added
// to or moved within the small catalogue shifts them.
const HeldCase kHeldCases[] = {
    {"AsWritten", [](json&) {},
     [](const CatalogDef& c) {
       EXPECT_EQ(Placements(c),
                 (std::vector<std::string>{"HVAC/30-12 = C-DUCT", "HVAC/30-12/C-ROUND = C-ROUND", "-ODD = -ODD"}));
       ASSERT_EQ(c.unplaced.size(), 1U);
       EXPECT_TRUE(Noted(c, "stores.category[4]", "belongs to no discipline"));
       EXPECT_EQ(c.disciplines[0].mapping.standardCode, "30");
       EXPECT_EQ(c.units.size(), 2U);
     }},
    {"DisciplineWithMappedName", [](json& r) { Mappings(r)[3]["attrs"]["1507"] = "HVAC system"; },
     [](const CatalogDef& c) {
       EXPECT_EQ(c.disciplines[0].mapping.standardCode, "30") << "the standard code is read";
       EXPECT_FALSE(c.disciplines[0].mapping.mappedName) << "the queries show no mapped name of a discipline";
       EXPECT_TRUE(Noted(c, "stores.mapping[3]", "a mapped name of a discipline"));
     }},
    {"CategoryUnderTwoParents", [](json& r) { Categories(r)[1]["attrs"]["1603"] = {"C-ROUND"}; },
     [](const CatalogDef& c) {
       // D-WS now lists C-ROUND, which C-DUCT lists already. The walk goes through HVAC down to
       // C-DUCT's children before it reaches WS, so the placement under WS is the repeated one,
       // although D-WS stands earlier in the store than C-DUCT.
       EXPECT_EQ(Placements(c), (std::vector<std::string>{"HVAC/30-12 = C-DUCT", "HVAC/30-12/C-ROUND = C-ROUND",
                                                          "WS/C-ROUND = C-ROUND again", "-ODD = -ODD"}));
       EXPECT_EQ(c.disciplines[1].categories[0].name, std::nullopt);
       EXPECT_EQ(c.disciplines[1].categories[0].description, "Round duct") << "the same category under each";
       EXPECT_TRUE(Noted(c, "stores.category[3]",
                         "listed at stores.category[2].attrs.1603[0] and again at "
                         "stores.category[1].attrs.1603[0]"));
     }},
    {"CycleLeftOutWhereItLeadsBack", [](json& r) { Categories(r)[3]["attrs"]["1603"] = {"C-DUCT"}; },
     [](const CatalogDef& c) {
       // C-ROUND now lists C-DUCT, its own parent. The step from C-ROUND back to C-DUCT is
       // dropped, so the placements equal those of the unchanged records.
       EXPECT_EQ(Placements(c),
                 (std::vector<std::string>{"HVAC/30-12 = C-DUCT", "HVAC/30-12/C-ROUND = C-ROUND", "-ODD = -ODD"}));
     }},
    {"CycleOutsideEveryDiscipline",
     [](json& r) {
       // With D-HVAC listing nothing, C-DUCT and C-ROUND are reached only through each other, and
       // neither is a natural start. -ODD, which nothing lists, comes first; the cycle follows,
       // entered at C-DUCT because its record (2) precedes that of C-ROUND (3).
       Categories(r)[0]["attrs"]["1603"] = json::array();
       Categories(r)[3]["attrs"]["1603"] = {"C-DUCT"};
     },
     [](const CatalogDef& c) {
       EXPECT_EQ(Placements(c), (std::vector<std::string>{"-ODD = -ODD", "30-12 = C-DUCT", "30-12/C-ROUND = C-ROUND"}))
           << "a cycle of unplaced categories starts at its first record";
     }},
    {"MissingChildAndPropertyLeftOut",
     [](json& r) {
       // The missing id is put before a good one, so the case also shows that reading goes on
       // after a reference that leads nowhere. The note names the position in the record's list,
       // 0, not a position in the model, where C-ROUND is now first.
       Categories(r)[2]["attrs"]["1603"] = {"C-NONE", "C-ROUND"};
       Categories(r)[2]["attrs"]["1605"][0]["property"] = "P-NONE";
     },
     [](const CatalogDef& c) {
       const CategoryDef& duct = c.disciplines[0].categories[0];
       ASSERT_EQ(duct.categories.size(), 1U);
       EXPECT_EQ(duct.categories[0].id, "C-ROUND");
       ASSERT_EQ(duct.properties.size(), 1U);
       EXPECT_EQ(duct.properties[0].property, "P-MAT");
       EXPECT_TRUE(Noted(c, "stores.category[2].attrs.1603[0]", "no category record has the id \"C-NONE\""));
       EXPECT_TRUE(Noted(c, "stores.category[2].attrs.1605[0]", "no property record has the id \"P-NONE\""));
     }},
    {"FirstMappingRecordTaken",
     [](json& r) {
       // A copy, so the edits below leave the first record as it is. Appended after the six
       // records present, it becomes stores.mapping[6], and its code "later" must not replace
       // "30-12.20".
       json second = Mappings(r)[0];
       second["id"] = "M-LATER";
       second["attrs"]["1509"] = "later";
       Mappings(r).push_back(second);
       Mappings(r)[1]["attrs"]["1100"] = 1;  // the readers look at neither kind word of a category's record
     },
     [](const CatalogDef& c) {
       EXPECT_EQ(c.disciplines[0].categories[0].mapping.standardCode, "30-12.20");
       EXPECT_EQ(c.properties[1].mapping.standardCode, "30-12.20.01");
       EXPECT_TRUE(Noted(c, "stores.mapping[6]", "a second mapping record"));
       EXPECT_TRUE(Noted(c, "stores.mapping[1]", "attribute 1100"));
     }},
    {"MappingsOfNothingLeftOut",
     [](json& r) {
       // Three records lose their target: C-DUCT's mapping names an absent category, that of
       // P-MAT's value 3 names a value 9 that P-MAT lacks, and the unit mm has no number.
       Mappings(r)[0]["attrs"]["1508"] = "C-NONE";
       Mappings(r)[2]["attrs"]["1111"] = 9;
       Mappings(r)[4]["attrs"].erase("1111");
     },
     [](const CatalogDef& c) {
       EXPECT_FALSE(c.disciplines[0].categories[0].mapping.standardCode);
       // Looks at every value, so that the code meant for value 9 is not found on another one
       // either.
       for (const authoring::ValueDef& value : c.properties[1].values) EXPECT_FALSE(value.mapping.standardCode);
       ASSERT_EQ(c.units.size(), 1U) << "a unit record without its number is left out, as the unit reader does";
       EXPECT_EQ(c.units[0].text, "m\u00b2");
     }},
    {"HexEntriesReadAsEntries",
     [](json& r) {
       // P-MAT's three value entries and half of a fourth, as raw bytes.
       std::string hex;
       for (const auto& [number, text] : {std::pair{1, "Steel"}, {2, "Zinc"}, {3, "PVC"}}) {
         // An entry is 258 bytes: the number in byte 0, with byte 1 left zero, and the text from
         // byte 2. The text is copied without its terminator; the zeros the vector starts with end
         // it.
         std::vector<std::uint8_t> entry(258, 0);
         entry[0] = static_cast<std::uint8_t>(number);
         std::copy(text, text + std::char_traits<char>::length(text), entry.begin() + 2);
         hex += EncodeHex(entry);
       }
       // Two hex digits make a byte, so 258 zeros add 129 bytes, half an entry. The whole is 3 *
       // 258 + 129 = 903 bytes.
       r["stores"]["property"][1]["attrs"]["1604"] = json{{"hex", hex + std::string(258, '0')}};
     },
     [](const CatalogDef& c) {
       ASSERT_EQ(c.properties[1].values.size(), 3U) << "the bytes after the last whole entry are left out";
       EXPECT_EQ(c.properties[1].values[2].text, "PVC");
       EXPECT_EQ(c.disciplines[0].categories[0].properties[1].allowed, (std::vector<std::int16_t>{1, 3}));
       EXPECT_TRUE(Noted(c, "stores.property[1].attrs.1604", "byte array not made of whole entries"));
     }},
    {"EntryTextDecodedAsTheReadersDecodeIt",
     [](json& r) {
       std::vector<std::uint8_t> entry(258, 0);
       entry[0] = 1;
       // E4 B8 begins a three-byte sequence that 'B' cuts short, so the two bytes together give
       // one replacement character. C0 can begin no sequence and 80 is a continuation with nothing
       // before it, so each gives its own.
       const std::uint8_t text[] = {'A', 0xE4, 0xB8, 'B', 0xC0, 0x80};  // one U+FFFD, then two
       std::copy(std::begin(text), std::end(text), entry.begin() + 2);
       r["stores"]["property"][1]["attrs"]["1604"] = json{{"hex", EncodeHex(entry)}};
     },
     [](const CatalogDef& c) {
       ASSERT_EQ(c.properties[1].values.size(), 1U);
       EXPECT_EQ(c.properties[1].values[0].text, "A\uFFFDB\uFFFD\uFFFD");
     }},
    {"UnknownTypeAndMissingAttributesHeld",
     [](json& r) {
       // The misspelt type must reach the model unchanged, with a note beside it. Erasing D-WS's
       // name likewise costs only the name: the discipline stays, with an empty one.
       r["stores"]["property"][0]["attrs"]["1518"] = "Lenght";
       Categories(r)[1]["attrs"].erase("1503");
     },
     [](const CatalogDef& c) {
       EXPECT_EQ(c.properties[0].parameterType, "Lenght");
       EXPECT_TRUE(Noted(c, "stores.property[0].attrs.1518", "unknown parameter type \"Lenght\""));
       EXPECT_EQ(c.disciplines[1].name, "");
       EXPECT_TRUE(Noted(c, "stores.category[1]", "a discipline needs a name"));
     }},
    {"ClassInAnotherStoreLeftOut", [](json& r) { Mappings(r).push_back(Categories(r)[4]); },
     [](const CatalogDef& c) {
       EXPECT_EQ(c.unplaced.size(), 1U);
       EXPECT_TRUE(Noted(c, "stores.mapping[6]", "class \"CAT\" in the mapping store"));
     }},
};

class RecordsHeld : public ::testing::TestWithParam<HeldCase> {};

// The records are read anew for each case, so no change reaches another case.
TEST_P(RecordsHeld, AsTheQueriesShowThem) {
  json records = SmallRecords();
  GetParam().change(records);
  GetParam().check(Read(records));
}

INSTANTIATE_TEST_SUITE_P(RecordReader, RecordsHeld, ::testing::ValuesIn(kHeldCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The parts of a model the readers of a directory and of its dump both fill.
json Comparable(const CatalogDef& catalog) {
  // The authoring form cannot hold everything the model does, such as a category under two
  // parents, so placements and notes are added for the comparison. Notes are compared in order:
  // two readers that find the same faults in a different order count as different.
  json compared = authoring::WriteAuthoring(catalog);
  compared["placements"] = Placements(catalog);
  json unfit = json::array();
  for (const authoring::UnfitRecord& note : catalog.unfit) unfit.push_back(note.place + ": " + note.reason);
  compared["unfit"] = unfit;
  return compared;
}

// A catalogue of `count` categories, enough for the reader to decode them
// on several threads: two disciplines, each category under the one before
// it at depths of up to four, every tenth listed by the second discipline
// too, every seventh outside every discipline, each using three properties
// and mapped with a code of its own.
json GeneratedRecords(int count) {
  json categories = json::array(), properties = json::array(), mappings = json::array();
  json hvac = json::array(), water = json::array();
  // Kept apart from the category list until the loop ends, because a record is still changed after
  // it is made: category i may add its id to the children of i - 1.
  std::vector<json> records(static_cast<std::size_t>(count));
  for (int i = 0; i < 30; ++i) {
    properties.push_back(json{{"class", "PRT"},
                              {"id", "P" + std::to_string(i)},
                              {"attrs", {{"1503", "Property " + std::to_string(i)}, {"1518", "Length"}}}});
  }
  for (int i = 0; i < count; ++i) {
    const std::string id = "C" + std::to_string(i);
    json uses = json::array();
    // The steps of 7 wrap at 30, so the three properties always differ: category 25 uses P25, P2
    // and P9.
    for (int u = 0; u < 3; ++u) uses.push_back(json{{"property", "P" + std::to_string((i + u * 7) % 30)}});
    records[static_cast<std::size_t>(i)] = json{
        {"class", "CAT"},
        {"id", id},
        {"attrs", {{"1600", std::to_string(i)}, {"1503", "Category " + id}, {"1605", uses}, {"1603", json::array()}}}};
    // Skips the mapping below as well as both listings. A later category may still hang under this
    // one: C10 is left out here, yet C11 is listed by it, so C11 has a parent and is not itself
    // unplaced.
    if (i % 7 == 3) continue;  // outside every discipline
    // Every fourth category starts a new chain under the first discipline: C4 is listed there, C5
    // under C4, C6 under C5 and C7 under C6, then C8 starts again.
    if (i % 4 == 0) {
      hvac.push_back(id);
    } else {
      records[static_cast<std::size_t>(i - 1)]["attrs"]["1603"].push_back(id);
    }
    // Such an i is odd, so the first discipline does not list it directly; it already has a parent
    // in a chain. C5 is thus under both C4 and the second discipline.
    if (i % 10 == 5) water.push_back(id);
    mappings.push_back(json{
        {"class", "PMD"}, {"id", "M" + id}, {"attrs", {{"1508", id}, {"1509", "S-" + id}, {"1100", 1}, {"1110", 0}}}});
  }
  categories.push_back(
      json{{"class", "DIS"}, {"id", "D1"}, {"attrs", {{"1600", "HVAC"}, {"1503", "H"}, {"1603", hvac}}}});
  categories.push_back(
      json{{"class", "DIS"}, {"id", "D2"}, {"attrs", {{"1600", "WS"}, {"1503", "W"}, {"1603", water}}}});
  for (json& record : records) categories.push_back(std::move(record));
  return json{{"format", "pevo-catalog/1"},
              {"stores", {{"category", categories}, {"property", properties}, {"mapping", mappings}}}};
}

TEST(RecordReader, DirectoryReadStraightGivesTheModelItsDumpGives) {
  json small = SmallRecords();
  Categories(small)[1]["attrs"]["1603"] = {"C-ROUND", "-ODD"};  // under two parents, and one placed
  Mappings(small)[3]["attrs"]["1507"] = "HVAC system";
  const json generated = GeneratedRecords(6000);
  // The null pointer stands for the sample catalogue, which is read where it lies; the other two
  // are built first, each in a scratch directory of its own.
  for (const json* records : std::vector<const json*>{nullptr, &small, &generated}) {
    pevo::test::ScratchDirectory scratch;
    std::filesystem::path built = PEVO_SAMPLE_CATALOG;
    if (records) {
      built = scratch.path() / "built";
      BuildCatalog(*records, built);
    }
    const CatalogDef direct = ReadCatalogDirectory(built);
    // The same directory is read twice, once from its files and once by way of its dump, and the
    // two models must agree.
    EXPECT_EQ(Comparable(direct), Comparable(Read(DumpCatalog(built)))) << built;
    // Two empty models would compare equal, so this makes sure that something was read.
    EXPECT_FALSE(Placements(direct).empty());
  }
  const CatalogDef read = Read(generated);
  // The numbers are 3, 10 and so on up to 5995, which makes 857, and 6003 / 7 rounds down to the
  // same.
  EXPECT_EQ(read.unplaced.size(), (6000U + 3) / 7) << "each i below 6000 with i % 7 == 3";
  std::size_t placements = 0;
  ForEachCategory(read, [&](const CategoryVisit&) { ++placements; });
  EXPECT_GT(placements, 6000U) << "those under a second discipline come twice";
}

}  // namespace
}  // namespace pevo::catalog
