// Writing record-level documents back in the authoring form: compiled
// catalogues come back to the same records, records the readers treat alike
// are written alike, and records the form cannot hold are refused by place.

#include <functional>

#include <gtest/gtest.h>

#include "tests/authoring/SmallCatalog.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/authoring/SourceError.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"

namespace pevo::catalog {
namespace {

using nlohmann::json;

// Returns a copy of the first match and skips items that are not objects. An item without the key
// compares as null, so a search for null would match it. Throws when nothing fits, which fails the
// calling test at once.
json FindByKey(const json& list, const char* key, const json& value) {
  for (const auto& item : list) {
    if (item.is_object() && item.value(key, json()) == value) {
      return item;
    }
  }
  throw std::runtime_error("no item with " + std::string(key) + " = " + value.dump());
}

TEST(DecompileTest, CompiledCatalogComesBackToTheSameRecords) {
  const json records = CompileAuthoringSource(test::SmallCatalog());
  const json authoring = DecompileToAuthoring(records);
  // The round trip is compared as records, not as authoring text, because different authoring
  // forms can compile to the same records.
  EXPECT_EQ(CompileAuthoringSource(authoring), records);

  // Derived ids are left out, given ones kept; properties, whose keys the
  // records do not keep, are keyed by name (their ids kept) and used so.
  const json& discipline = authoring.at("disciplines")[0];
  EXPECT_FALSE(discipline.contains("id"));
  const json& duct = discipline.at("categories")[0];
  EXPECT_FALSE(duct.contains("id"));
  EXPECT_EQ(duct.at("categories")[0].at("id"), "C-ROUND");
  const json width = FindByKey(authoring.at("properties"), "name", "Width");
  EXPECT_EQ(width.at("key"), "Width");
  EXPECT_TRUE(width.contains("id"));
  EXPECT_EQ(duct.at("properties")[0], "Width") << "default flags: the reference alone";
  EXPECT_EQ(width.at("unitType"), "mm") << "the one unit numbered 2";
  EXPECT_EQ(FindByKey(authoring.at("properties"), "id", "P-DIA").at("unitType"), 7);
}

// A record-level document written by hand, with what the readers read alike
// written in other ways than the compiler writes it.
json HandWrittenRecords() {
  // P1's allowed list has empty items and the unknown value 9. P2's repeats one value three times,
  // and its flags use numbers other than 0 and 1. P3 has an allowed list although its type is
  // Text. The tray's 1108 is 2, neither of the usual flag values.
  return json::parse(R"({
    "format": "pevo-catalog/1",
    "stores": {
      "category": [
        { "class": "DIS", "id": "D1", "attrs": { "1600": "EL", "1503": "Electrical",
                                                 "1603": ["C1"] } },
        { "class": "CAT", "id": "C1", "attrs": {
            "1503": "Cable tray", "1108": 2,
            "1605": [ { "property": "P1", "allowed": ";3;;9;" },
                      { "property": "P2", "allowed": "1;1;1", "instance": 256, "visible": 0,
                        "nonBasic": 2 },
                      { "property": "P3", "allowed": "2" } ] } }
      ],
      "property": [
        { "class": "PRT", "id": "P1", "attrs": { "1503": "Finish", "1518": "ValueList",
            "1604": [ { "number": 1, "text": "Galvanised" }, { "number": 2, "text": "Painted" },
                      { "number": 3, "text": "Stainless" } ] } },
        { "class": "PRT", "id": "P2", "attrs": { "1503": "Type", "1518": "ValueList",
            "1604": [ { "number": 1, "text": "Ladder" }, { "number": 2, "text": "Mesh" },
                      { "number": 3, "text": "Solid" } ] } },
        { "class": "PRT", "id": "P3", "attrs": { "1503": "Colour", "1518": "Text",
            "1604": [ { "number": 1, "text": "Grey" }, { "number": 2, "text": "Red" } ] } }
      ]
    }
  })");
}

TEST(DecompileTest, WritesAlikeWhatTheReadersReadAlike) {
  const json authoring = DecompileToAuthoring(HandWrittenRecords());
  const json& category = authoring.at("disciplines")[0].at("categories")[0];
  EXPECT_FALSE(category.contains("technicalCurve")) << "1108 = 2 reads as false";
  // Of ";3;;9;" the empty items drop out, leaving 3 and 9 against three values, so the list does
  // narrow, and only 3 is a value that exists.
  EXPECT_EQ(category.at("properties")[0], (json{{"property", "Finish"}, {"allowed", {3}}}))
      << "9 is no value: the list narrows to 3";
  // Items are counted before repeats are merged, so "1;1;1" counts as three and nothing is written
  // for it, although it names only value 1. Instance 256 reads as true. The basic flag is stored
  // inverted: nonBasic 2 becomes basic false.
  EXPECT_EQ(category.at("properties")[1],
            (json{{"property", "Type"}, {"instance", true}, {"visible", false}, {"basic", false}}))
      << "three items for three values narrow nothing";
  EXPECT_EQ(category.at("properties")[2], "Colour") << "only value lists are narrowed";

  json absentFlag = HandWrittenRecords();
  absentFlag["stores"]["category"][1]["attrs"].erase("1108");
  // Absent and 2 give opposite answers for 1108: absent is written as true, while 2 above is left
  // out as false.
  EXPECT_EQ(DecompileToAuthoring(absentFlag)["disciplines"][0]["categories"][0]["technicalCurve"], true)
      << "a category without 1108 has a technical curve";
}

// One way to spoil the compiled catalogue. The change edits the records in place; the message is
// the whole expected text, in which a single "..." may stand for a varying part. The name becomes
// part of the test name, so it must be unique and hold only letters and digits.
struct UnfitCase {
  const char* name;
  std::function<void(json&)> change;
  const char* message;
};

// Returns a reference into the document so that the changes below act on the records themselves.
// The non-const operator[] creates a missing key instead of failing, so a misspelt store name
// would go unnoticed here.
json& CategoryStore(json& r) { return r["stores"]["category"]; }
json& MappingStore(json& r) { return r["stores"]["mapping"]; }
// Compiled small catalogue: category store [HVAC, DUCT, C-ROUND]; mapping
// store [HVAC, DUCT, width, material, material value 1, mm, m³/h].
json& RoundAttrs(json& r) { return CategoryStore(r)[2]["attrs"]; }

// The indexes in the messages follow the order of the compiled small catalogue, so a record added
// to or moved within it shifts them. Appended records land at category 3 and mapping 7. In the
// Cycle case C-ROUND takes over HVAC's child list, so DUCT is listed twice, and the loop is
// reported as that second listing.
const UnfitCase kUnfitCases[] = {
    {"WrongFormat", [](json& r) { r["format"] = "pevo-catalog-authoring/1"; },
     "format: expected \"pevo-catalog/1\", got \"pevo-catalog-authoring/1\""},
    {"SeveralParents", [](json& r) { CategoryStore(r)[0]["attrs"]["1603"].push_back("C-ROUND"); },
     "stores.category[2]: cannot be written in the authoring form: the category is listed at "
     "stores.category[1].attrs.1603[0] and again at stores.category[0].attrs.1603[1]"},
    {"Cycle", [](json& r) { RoundAttrs(r)["1603"] = CategoryStore(r)[0]["attrs"]["1603"]; },
     "stores.category[1]: cannot be written in the authoring form: the category is listed at "
     "stores.category[0].attrs.1603[0] and again at stores.category[2].attrs.1603[0]"},
    {"Orphan",
     [](json& r) {
       CategoryStore(r).push_back(json{{"class", "CAT"}, {"id", "C-LOOSE"}, {"attrs", json::object()}});
     },
     "stores.category[3]: cannot be written in the authoring form: the category belongs to no "
     "discipline"},
    {"NestedDeeperThan128",
     [](json& r) {  // C-ROUND, at level 2, over N1 ... N127
       // DUCT is level 1 and C-ROUND level 2, so each Ni is at level i + 2 and also at index i + 2
       // in the store. N126 is the last one allowed, at level 128; its child N127 would be level
       // 129. The message therefore names the child list of record 128.
       RoundAttrs(r)["1603"] = {"N1"};
       for (int i = 1; i <= 127; ++i) {
         json attrs = json::object();
         // The last record gets no child list, so the chain ends and depth is the only thing wrong
         // with it.
         if (i < 127) attrs["1603"] = {"N" + std::to_string(i + 1)};
         CategoryStore(r).push_back(json{{"class", "CAT"}, {"id", "N" + std::to_string(i)}, {"attrs", attrs}});
       }
     },
     "stores.category[128].attrs.1603: cannot be written in the authoring form: categories nested deeper "
     "than 128 levels"},
    {"MissingChild", [](json& r) { RoundAttrs(r)["1603"] = {"C-NONE"}; },
     "stores.category[2].attrs.1603[0]: cannot be written in the authoring form: no category "
     "record has the id \"C-NONE\""},
    {"MissingProperty", [](json& r) { RoundAttrs(r)["1605"][0]["property"] = "P-NONE"; },
     "stores.category[2].attrs.1605[0]: cannot be written in the authoring form: no property "
     "record has the id \"P-NONE\""},
    {"HexByteArray",
     [](json& r) {
       // A single byte given as hex replaces the list of entries, and it is too short to make up
       // one entry.
       RoundAttrs(r)["1605"] = json{{"hex", "00"}};
     },
     "stores.category[2].attrs.1605: cannot be written in the authoring form: byte array not "
     "made of whole entries"},
    {"AllowedNotANumber", [](json& r) { RoundAttrs(r)["1605"][0]["allowed"] = "1;x"; },
     "stores.category[2].attrs.1605[0].allowed: cannot be written in the authoring form: allowed "
     "value \"x\" is not a 16-bit decimal number"},
    {"AttributeOfAnotherClass", [](json& r) { RoundAttrs(r)["1114"] = 1; },
     "stores.category[2].attrs.1114: attribute 1114 is not an attribute of class CAT"},
    {"ClassInAnotherStore", [](json& r) { MappingStore(r).push_back(CategoryStore(r)[2]); },
     "stores.mapping[7]: cannot be written in the authoring form: class \"CAT\" in the mapping "
     "store"},
    {"DisciplineWithoutName", [](json& r) { CategoryStore(r)[0]["attrs"].erase("1503"); },
     "stores.category[0]: cannot be written in the authoring form: a discipline needs a name "
     "(attribute 1503)"},
    {"MappingOfNothing", [](json& r) { MappingStore(r)[1]["attrs"]["1508"] = "X"; },
     "stores.mapping[1]: cannot be written in the authoring form: no discipline, category or "
     "property has the id \"X\""},
    {"SecondMapping",
     [](json& r) {
       // The copy gets an id of its own, so what is refused is a second mapping of the same item
       // and not a repeated record id.
       json copy = MappingStore(r)[1];
       copy["id"] = "M-COPY";
       MappingStore(r).push_back(copy);
     },
     "stores.mapping[7]: cannot be written in the authoring form: a second mapping record for "
     "the same item (the first is at stores.mapping[1])"},
    {"CategoryMappingAsProperty", [](json& r) { MappingStore(r)[1]["attrs"]["1100"] = 0; },
     "stores.mapping[1]: cannot be written in the authoring form: attribute 1100 of a mapping "
     "record of a CAT record must be 1"},
    {"MappingOfMissingValue", [](json& r) { MappingStore(r)[4]["attrs"]["1111"] = 9; },
     "stores.mapping[4]: cannot be written in the authoring form: property \"...\" has no value "
     "9"},
    {"UnitWithoutNumber", [](json& r) { MappingStore(r)[5]["attrs"].erase("1111"); },
     "stores.mapping[5]: cannot be written in the authoring form: a unit record needs its text "
     "(1509) and number (1111)"},
    {"StandardCodeTwice", [](json& r) { MappingStore(r)[2]["attrs"]["1509"] = MappingStore(r)[1]["attrs"]["1509"]; },
     "stores.mapping[1]: standard code \"23-30 10 00\" is also that of stores.mapping[2]"},
    {"TwoDisciplinesWithOneCode",
     [](json& r) {
       // The id is new and only the code repeats, so the message must be about the discipline
       // code.
       CategoryStore(r).push_back(json{{"class", "DIS"}, {"id", "D2"}, {"attrs", {{"1600", "HVAC"}, {"1503", "x"}}}});
     },
     "stores.category[3]: discipline code \"HVAC\" is also that of stores.category[0]"},
};

class UnfitTest : public ::testing::TestWithParam<UnfitCase> {};

// Compares a message with a pattern in which "..." stands for any text.
bool MatchesPattern(const std::string& text, const std::string& pattern) {
  // Only the first "..." is a gap; whatever follows it is compared literally. Without one, the
  // texts must be equal.
  const std::size_t gap = pattern.find("...");
  if (gap == std::string::npos) {
    return text == pattern;
  }
  const std::string tail = pattern.substr(gap + 3);
  // The length check comes first for two reasons: it keeps the subtraction below from wrapping
  // round, and it stops the two ends from sharing characters. With the pattern "ab...ba", the text
  // "aba" has 3 characters where 4 are needed and is refused, while "abba" matches with an empty
  // gap.
  return text.size() >= gap + tail.size() && text.compare(0, gap, pattern, 0, gap) == 0 &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_P(UnfitTest, NamesTheRecord) {
  // Compiled anew for each case, so no change carries over to the next. The change is made after
  // compiling, because the refusal must come from writing the records back.
  json records = CompileAuthoringSource(test::SmallCatalog());
  GetParam().change(records);
  try {
    DecompileToAuthoring(records);
    // Reached only if the records were accepted. Exceptions other than SourceError are not caught
    // below, so they fail the test as well.
    FAIL() << "written back";
  } catch (const SourceError& error) {
    EXPECT_TRUE(MatchesPattern(error.what(), GetParam().message)) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Decompile, UnfitTest, ::testing::ValuesIn(kUnfitCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace pevo::catalog
