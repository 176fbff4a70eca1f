// A bSDD dictionary read into an authoring document: each mapping rule on
// a small dictionary, both model versions, what is reported as not kept,
// the refusals with their places, and the discipline map.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/interchange/bsdd/BsddImport.h"
#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"
#include "tools/pevo-catalog/authoring/SourceError.h"

namespace pevo::catalog::interchange {
namespace {

using nlohmann::json;

// The directory macro has to be a string literal, since it is joined to "/bsdd/" by literal
// concatenation.
json Fixture(const std::string& name) { return ReadSourceDocument(std::string(PEVO_TOOL_TEST_DATA "/bsdd/") + name); }

// Takes a copy and sorts it, so lists of reports compare without depending on the order in which
// the importer makes them.
std::vector<std::string> Sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Matches a whole line, place and reason included; a line that merely contains the text does not
// count.
bool Reports(const BsddImport& imported, const std::string& line) {
  return std::find(imported.notKept.begin(), imported.notKept.end(), line) != imported.notKept.end();
}

// The message of the refusal of `dictionary`, or "" when it is imported.
std::string Refusal(const std::string& dictionary, const std::vector<DisciplinePlacement>& placements = {}) {
  try {
    // The imported document is dropped, as only a refusal matters here. Text that is not valid
    // JSON throws the parser's own exception, which the handler below does not catch, so a typing
    // error in a test dictionary cannot pass for a refusal.
    ImportBsdd(json::parse(dictionary), placements);
  } catch (const SourceError& refusal) {
    return refusal.what();
  }
  return "";
}

// Each row names one place in the imported document by a JSON pointer. Rows that hold an object or
// array compare it whole, so an added field or a changed order of elements fails too. The units
// row, for example, wants the numbers 1, 6, 39 in that order, although the first property is the
// one that uses m³/h, number 6.
TEST(BsddImport, MapsEachFieldOfTheDictionary) {
  const json source = ImportBsdd(Fixture("dictionary.json")).source;
  const struct {
    const char* pointer;
    json expected;
  } cases[] = {
      {"/disciplines/0/code", "AH"},  // a top-level class is a discipline
      {"/disciplines/0/name", "Lüftung"},
      {"/disciplines/0/description", "Raumlufttechnik · 通风"},  // Definition
      {"/disciplines/0/standardCode", "AH"},                     // Code
      {"/disciplines/0/order", 1},                               // its place among the top-level classes
      {"/disciplines/0/categories/0/code", "UNIT"},              // ReferenceCode, where given
      {"/disciplines/0/categories/0/standardCode", "AH-10"},
      {"/disciplines/0/categories/0/name", "Lüftungsgerät · 空调机组"},
      {"/disciplines/0/categories/0/mappedName", "IfcUnitaryEquipment"},  // the class's one IFC entity
      {"/disciplines/0/categories/0/properties/0", {{"property", "P-FLOW"}, {"editable", true}}},  // IsWritable
      {"/disciplines/0/categories/0/properties/1", {{"property", "P-FILTER"}, {"allowed", {7, 9}}}},
      {"/disciplines/0/categories/0/categories/0/code", "AH-20"},  // the tree from the parent codes
      {"/disciplines/0/categories/0/categories/0/properties", {"P-FLOW", "P-DIAMETER", "P-EC", "P-SPEED"}},
      {"/disciplines/0/categories/1/code", "AH-30"},
      {"/properties/0/key", "P-FLOW"},
      {"/properties/0/standardCode", "P-FLOW"},
      {"/properties/0/description", "Nennvolumenstrom · 风量"},
      {"/properties/0/group", "Leistung"},  // the PropertySet of its uses
      {"/properties/0/parameterType", "Number"},
      {"/properties/0/storageType", "number"},
      {"/properties/0/unitType", "m³/h"},         // the first of its units, by the unit table's text
      {"/properties/1/parameterType", "Length"},  // Real in a unit of length
      {"/properties/1/id", "diameter-id"},        // Uid
      {"/properties/2/parameterType", "YesNo"},
      {"/properties/2/storageType", "yesNo"},
      {"/properties/3/parameterType", "Number"},  // Integer
      {"/properties/3/unitType", "rpm"},          // a unit code the table does not know is its own text
      {"/properties/4/parameterType", "ValueList"},
      {"/properties/4/storageType", "valueList"},
      {"/properties/4/values/0", {{"number", 7}, {"text", "ePM1 55 % (F7)"}, {"standardCode", "V-F7"}}},
      {"/properties/4/values/2/number", 10},  // no SortNumber: after the highest
      {"/units",
       {{{"text", "mm"}, {"number", 1}}, {{"text", "m³/h"}, {"number", 6}}, {{"text", "rpm"}, {"number", 39}}}},
  };
  for (const auto& c : cases) {
    // A pointer that leads nowhere gives the null default instead of throwing, so a missing field
    // is reported as a mismatch under its pointer and the remaining rows still run.
    EXPECT_EQ(source.value(json::json_pointer(c.pointer), json()), c.expected) << c.pointer;
  }
  // The row above for /disciplines/0/categories/1 shows that this is AH-30. The importer does not
  // choose between its two entities: the field is left out altogether, and the next test expects
  // both names among the lines not kept.
  const json& duct = source["disciplines"][0]["categories"][1];
  EXPECT_FALSE(duct.contains("mappedName")) << "two IFC entities are no one mapped name";
  // For this yes/no property the field must be absent, not present with an empty or null value.
  EXPECT_FALSE(source["properties"][2].contains("unitType"));
}

// The full list is compared, so a loss that goes unreported fails, and so does a report too many.
// The indices in the lines count entries of the input arrays, not of the result: Classes[4] is
// named although it becomes no category.
TEST(BsddImport, ListsWhatTheCatalogueCannotHold) {
  const BsddImport imported = ImportBsdd(Fixture("dictionary.json"));
  EXPECT_EQ(Sorted(imported.notKept),
            Sorted({
                "Classes[1].Synonyms: not kept",
                "Classes[2].ClassProperties[0].IsRequired: not kept",
                "Classes[2].ClassProperties[4]: not kept (a property of another dictionary)",
                "Classes[3].RelatedIfcEntityNamesList[0]: not kept (IfcDuctSegment is the mapped name only of a "
                "category that names it alone)",
                "Classes[3].RelatedIfcEntityNamesList[1]: not kept (IfcDuctFitting is the mapped name only of a "
                "category that names it alone)",
                "Classes[4]: not kept (a class of type Material; only those of type Class are categories)",
                "DictionaryCode: not kept",
                "DictionaryName: not kept",
                "DictionaryVersion: not kept",
                "LanguageIsoCode: not kept",
                "LanguageOnly: not kept",
                "License: not kept",
                "OrganizationCode: not kept",
                "Properties[0].Units[1]: not kept (a property has one unit)",
                "Properties[4].AllowedValues[2].Description: not kept",
                "UseOwnUri: not kept",
            }));
}

// The two fixtures must import to equal JSON, but their reports name fields as each input spells
// them: Classifications[1] where the other has Classes[1], DomainCode where it has DictionaryCode.
// The lists can therefore not be compared line by line.
TEST(BsddImport, TheOlderDomainModelGivesTheSameCatalogue) {
  const BsddImport dictionary = ImportBsdd(Fixture("dictionary.json"));
  const BsddImport domain = ImportBsdd(Fixture("domain.json"));
  EXPECT_EQ(domain.source, dictionary.source);
  EXPECT_TRUE(Reports(domain, "Classifications[1].Synonyms: not kept"));
  EXPECT_TRUE(Reports(domain, "DomainCode: not kept"));
  // Equal counts stand in for comparing the differently worded lines, so a loss reported for one
  // model only still fails.
  EXPECT_EQ(domain.notKept.size(), dictionary.notKept.size());
}

// For most clashes here one side keeps the contested item and the other is reported: class X keeps
// its standard code against property X, Y keeps the id u-1 against Z, and P's value keeps the
// standard code YES against Q's. IfcFan is the exception. Two categories name it, so neither gets
// it as mapped name and both are reported.
TEST(BsddImport, WhatCollidesInTheCatalogueIsReportedNotLost) {
  // Class X uses P twice. The first use stands and the second is dropped with its set "Second".
  // That first use also words the value NO as "nein", but the property's own "no" wins. Q gets its
  // group "Other" from class X, so the set "Another" that class Y gives it is lost.
  const BsddImport imported = ImportBsdd(json::parse(R"({
    "Classes": [
      {"Code": "D", "Name": "Discipline", "ClassProperties": [{"PropertyCode": "P"}]},
      {"Code": "X", "Name": "Same code as a property", "ParentClassCode": "D", "ClassProperties": [
        {"PropertyCode": "P", "PropertySet": "First", "AllowedValues": [{"Code": "NO", "Value": "nein"}]},
        {"PropertyCode": "P", "PropertySet": "Second"},
        {"PropertyCode": "Q", "PropertySet": "Other"},
        {"PropertyUri": "https://identifier.buildingsmart.org/uri/buildingsmart/ifc/4.3/prop/Width"}]},
      {"Code": "Y", "Name": "Y", "ParentClassCode": "D", "Uid": "u-1", "RelatedIfcEntityNamesList": ["IfcFan"],
       "ClassProperties": [{"PropertyCode": "Q", "PropertySet": "Another"}]},
      {"Code": "Z", "Name": "Z", "ParentClassCode": "D", "Uid": "u-1", "RelatedIfcEntityNamesList": ["IfcFan"]}],
    "Properties": [
      {"Code": "X", "Name": "Clashes with a class", "DataType": "Boolean"},
      {"Code": "P", "Name": "P", "AllowedValues": [{"Code": "YES", "Value": "yes"}, {"Code": "NO", "Value": "no"}]},
      {"Code": "Q", "Name": "Q", "AllowedValues": [{"Code": "YES", "Value": "ja"}]}]
  })"));
  // Only the presence of these lines is checked; the import may report others as well.
  for (const char* line : {
           "Classes[0].ClassProperties[0]: not kept (a top-level class is a discipline, which has no properties)",
           "Classes[1].ClassProperties[1]: not kept (the class uses property \"P\" already)",
           "Classes[1].ClassProperties[0].AllowedValues[0].Value: not kept (the property's value \"NO\" reads \"no\")",
           "Classes[1].ClassProperties[3]: not kept (a property of another dictionary)",
           "Classes[2].ClassProperties[0].PropertySet: not kept (the property's group is \"Other\")",
           "Classes[3].Uid: not kept (the id of Classes[2].Uid as well)",
           "Classes[2].RelatedIfcEntityNamesList[0]: not kept (IfcFan is the mapped name only of a category that "
           "names it alone)",
           "Classes[3].RelatedIfcEntityNamesList[0]: not kept (IfcFan is the mapped name only of a category that "
           "names it alone)",
           "Properties[0]: standard code \"X\" not kept (that of Classes[1])",
           "Properties[2].AllowedValues[0]: standard code \"YES\" not kept (that of Properties[1].AllowedValues[0])",
       }) {
    EXPECT_TRUE(Reports(imported, line)) << line;
  }
  // Index 1 is P, since properties stay in input order and X comes first. The use of P by
  // discipline D is not kept, so the group comes from the first use in class X.
  EXPECT_EQ(imported.source["properties"][1]["group"], "First");
}

// The whole message is compared, place included. The place follows the spelling of the input, as
// the Classifications row shows. A cycle is told from the class where it is found, parent by
// parent, back to itself: B has parent C and C has parent B, giving "B" → "C" → "B", while a class
// that is its own parent gives the shortest form.
TEST(BsddImport, RefusesWithThePlace) {
  // Builds a chain of 130 classes, C0 to C129, each the child of the one before. C128 lies 128
  // levels below C0 and is still within the limit; C129 is the first beyond it, so the refusal
  // names Classes[129].
  std::string deep = R"({"Classes": [{"Code": "C0", "Name": "top"})";
  for (int i = 1; i <= 129; ++i) {
    // For i = 1 this appends a class with code "C1" and parent "C0". The raw strings break off
    // around each number so that it can be spliced in.
    deep += R"(, {"Code": "C)" + std::to_string(i) + R"(", "Name": "n", "ParentClassCode": "C)" +
            std::to_string(i - 1) + "\"}";
  }
  // Closes the array and object opened before the loop; until here the text is not valid JSON.
  deep += "]}";
  // Limits are tried just past their edge: the value of 257 letters is one byte over the 256 that
  // a value holds, and its literal is split only to splice those letters in.
  const struct {
    std::string dictionary;
    std::string message;
  } cases[] = {
      {"[]", "the document: expected an object"},
      {R"({"Classes": {}})", "Classes: expected an array"},
      {R"({"Classes": [{"Code": "A", "Name": "a"}, {"Code": "A", "Name": "b"}]})",
       "Classes[1].Code: \"A\" is also the code of Classes[0]"},
      {R"({"Classes": [{"Code": "A", "Name": "a"}, {"Code": "B", "Name": "b", "ParentClassCode": "Z"}]})",
       "Classes[1].ParentClassCode: no class has code \"Z\""},
      {R"({"Classes": [{"Code": "A", "Name": "a"}, {"Code": "B", "Name": "b", "ParentClassCode": "C"},
                       {"Code": "C", "Name": "c", "ParentClassCode": "B"}]})",
       "Classes[1]: classes are their own ancestors: \"B\" → \"C\" → \"B\""},
      {R"({"Classes": [{"Code": "B", "Name": "b", "ParentClassCode": "B"}]})",
       "Classes[0]: classes are their own ancestors: \"B\" → \"B\""},
      {R"({"Classes": [{"Code": "M", "Name": "m", "ClassType": "Material"},
                       {"Code": "B", "Name": "b", "ParentClassCode": "M"}]})",
       "Classes[1].ParentClassCode: \"M\" is a class of another type, not a category"},
      {R"({"Classes": [{"Code": "A"}]})", "Classes[0].Name: required, a text that is not empty"},
      {R"({"Classes": [{"Code": 7, "Name": "a"}]})", "Classes[0].Code: expected a text"},
      {R"({"Classes": [{"Code": "A", "Name": "a"}, {"Code": "B", "Name": "b", "ParentClassCode": "A",
                        "ClassProperties": [{"PropertyCode": "Q"}]}]})",
       "Classes[1].ClassProperties[0].PropertyCode: no property has code \"Q\""},
      {R"({"Properties": [{"Code": "P", "Name": "p"}, {"Code": "P", "Name": "q"}]})",
       "Properties[1].Code: \"P\" is also the code of Properties[0]"},
      {R"({"Properties": [{"Code": "P", "Name": "p", "DataType": "Float"}]})",
       "Properties[0].DataType: \"Float\" is no bSDD data type"},
      {R"({"Properties": [{"Code": "P", "AllowedValues": [{"Code": "A", "Value": "a"}, {"Code": "A", "Value": "b"}]}]})",
       "Properties[0].AllowedValues[1].Code: \"A\" is the code of another value"},
      {R"({"Properties": [{"Code": "P", "AllowedValues": [{"Code": "A", "Value": ")" + std::string(257, 'x') +
           R"("}]}]})",
       "Properties[0].AllowedValues[0].Value: longer than the 256 bytes a value holds"},
      {R"({"Classifications": [{"Code": "A", "Name": "a"},
                               {"Code": "B", "Name": "b", "ParentClassificationCode": "Z"}]})",
       "Classifications[1].ParentClassificationCode: no class has code \"Z\""},
      {deep, "Classes[129]: nested deeper than 128 levels below its top-level class"},
  };
  // The label is cut to 200 characters because the nested dictionary runs to thousands.
  for (const auto& c : cases) EXPECT_EQ(Refusal(c.dictionary), c.message) << c.dictionary.substr(0, 200);
}

// Without a map, a top-level class becomes a discipline. With one, the classes it places become
// categories of the disciplines it defines, and their subtrees move with them.
TEST(BsddImport, DisciplineMapPlacesTopLevelClasses) {
  // A, B and C are top-level and C-1 lies below C. The use of P by A shows the difference a map
  // makes: as a discipline A could not keep it, as a category it does.
  const std::string flat = R"({"Classes": [
    {"Code": "A", "Name": "Pump", "ClassProperties": [{"PropertyCode": "P"}]},
    {"Code": "B", "Name": "Fan"}, {"Code": "C", "Name": "Boiler"},
    {"Code": "C-1", "Name": "Gas boiler", "ParentClassCode": "C"}],
    "Properties": [{"Code": "P", "Name": "Power", "DataType": "Real", "Units": ["kW"]}]})";
  // Reads the map on its own, before any dictionary is involved, so mistakes in the map's own form
  // are refused here.
  const auto map = [](const std::string& text) { return ReadDisciplineMap(json::parse(text)); };
  // HEAT names C, so REST is left with A and B.
  const json source = ImportBsdd(json::parse(flat), map(R"({"disciplines": [
    {"code": "HEAT", "name": "Heating", "standardCode": "H", "classes": ["C"]},
    {"code": "REST", "name": "Everything else", "rest": true}]})"))
                          .source;
  // An assertion that ends the test, because indexing a const json array past its end is undefined
  // behaviour.
  ASSERT_EQ(source["disciplines"].size(), 2u);
  EXPECT_EQ(source["disciplines"][0]["code"], "HEAT");
  // The standard code is the one the map gives, "H", not the code "C" of the class placed there.
  EXPECT_EQ(source["disciplines"][0]["standardCode"], "H");
  // C is the first category of HEAT and brings its child C-1 along.
  EXPECT_EQ(source["disciplines"][0]["categories"][0]["categories"][0]["code"], "C-1");
  EXPECT_EQ(source["disciplines"][1]["categories"][0]["properties"], json({"P"}));  // a category keeps its uses
  // The rest keeps the order of the dictionary: A at index 0, B at index 1.
  EXPECT_EQ(source["disciplines"][1]["categories"][1]["code"], "B");

  // Without a discipline that takes the rest, the others stay disciplines.
  const json partial = ImportBsdd(json::parse(flat), map(R"({"disciplines": [
    {"code": "HEAT", "name": "Heating", "classes": ["C"]}]})"))
                           .source;
  // HEAT with C in it, and A and B each as a discipline of its own.
  EXPECT_EQ(partial["disciplines"].size(), 3u);

  // C-1 does exist, but below C, and a map can place top-level classes only. This shows only
  // against a dictionary, so the refusal comes from the import and its place says that it lies in
  // the map.
  EXPECT_EQ(Refusal(flat, map(R"({"disciplines": [{"code": "X", "name": "x", "classes": ["C-1"]}]})")),
            "the discipline map's disciplines[0].classes[0]: no top-level class has code \"C-1\"");
  // A class can have one place only, so the second claim is refused and the message points to the
  // first.
  EXPECT_EQ(Refusal(flat, map(R"({"disciplines": [{"code": "X", "name": "x", "classes": ["A"]},
                                                   {"code": "Y", "name": "y", "classes": ["A"]}]})")),
            "the discipline map's disciplines[1].classes[0]: class \"A\" is placed by disciplines[0].classes[0] "
            "already");
  // These maps are refused while being read. Passed to Refusal as an argument, they would throw
  // before its try block is entered, so this loop catches the refusal itself. No dictionary is at
  // hand, and the places start directly at "disciplines".
  for (const auto& [text, message] : std::vector<std::pair<std::string, std::string>>{
           {R"({"disciplines": [{"code": "X", "name": "x", "class": ["A"]}]})", "disciplines[0].class: unknown field"},
           {R"({"disciplines": [{"code": "X"}]})", "disciplines[0].name: required, a text that is not empty"},
           {R"({"disciplines": [{"code": "X", "name": "x", "rest": true}, {"code": "Y", "name": "y", "rest": true}]})",
            "disciplines[1].rest: a second discipline takes the rest"},
       }) {
    try {
      map(text);
      // Reached only when the faulty map was accepted.
      ADD_FAILURE() << text;
    } catch (const SourceError& refusal) {
      EXPECT_EQ(std::string(refusal.what()), message);
    }
  }
}

}  // namespace
}  // namespace pevo::catalog::interchange
