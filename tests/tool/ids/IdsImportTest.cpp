// The IDS import on small files: what the catalogue holds of them, what it
// lists as not kept, and what it refuses (with no entity ever expanded).

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/authoring/SourceError.h"
#include "tools/pevo-catalog/interchange/ids/IdsImport.h"
#include "tools/pevo-catalog/interchange/ids/XmlTree.h"

namespace pevo::catalog::interchange {
namespace {

using nlohmann::json;

std::string Ids(const std::string& specifications) {
  return "<?xml version=\"1.0\"?>\n"
         "<ids xmlns=\"http://standards.buildingsmart.org/IDS\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
         "<info><title>Handmade</title><author>a@b.c</author></info>\n<specifications>\n" +
         specifications + "</specifications></ids>\n";
}

// Ends with a line break, so each property moves what follows down one line. `attributes` needs
// its own leading space, and `rest` goes in after the baseName. Nothing is escaped: callers pass
// texts that are already XML.
std::string Property(const std::string& set, const std::string& name, const std::string& rest = {},
                     const std::string& attributes = {}) {
  return "<property" + attributes + "><propertySet><simpleValue>" + set + "</simpleValue></propertySet>" +
         "<baseName><simpleValue>" + name + "</simpleValue></baseName>" + rest + "</property>\n";
}

// Has no line break, so a list stays on its property's line. The xs prefix is the one bound on the
// root element by Ids().
std::string Enumeration(std::initializer_list<const char*> values) {
  std::string xml = "<value><xs:restriction base=\"xs:string\">";
  for (const char* value : values) xml += std::string("<xs:enumeration value=\"") + value + "\"/>";
  return xml + "</xs:restriction></value>";
}

TEST(IdsImportTest, SpecificationsBecomeCategoriesOfTheirCodePaths) {
  // Without expat there is no reader to test, so the test is skipped, not failed.
  if (!XmlReaderAvailable()) GTEST_SKIP() << "built without expat";
  const std::string file = Ids(
      "<specification name=\"Duct\" ifcVersion=\"IFC4\" identifier=\"HVAC/AIR/DUCT\" description=\"Air &amp; more\">"
      "<applicability><entity><name><simpleValue>IFCDUCTSEGMENT</simpleValue></name></entity>"
      "<classification><value><simpleValue>23-30 10</simpleValue></value><system><simpleValue>U</simpleValue></system>"
      "</classification><partOf><entity><name><simpleValue>IFCSYSTEM</simpleValue></name></entity></partOf>"
      "</applicability><requirements>" +
      Property("Dimensions", "Width", "", " dataType=\"IFCLENGTHMEASURE\"") +
      Property("Materials", "Material", Enumeration({"Steel", "PVC"}), " cardinality=\"optional\"") +
      Property("Other", "Forbidden", "", " cardinality=\"prohibited\"") +
      "<attribute><name><simpleValue>Name</simpleValue></name></attribute></requirements></specification>\n"
      "<specification name=\"Round\" ifcVersion=\"IFC4\" identifier=\"HVAC/AIR/DUCT/ROUND\"><applicability/>"
      "<requirements>" +
      Property("Materials", "Material", Enumeration({"Zinc", "Steel", "PVC"})) +
      "</requirements></specification>\n"
      "<specification name=\"Loose\" ifcVersion=\"IFC4\"><applicability><classification><value><simpleValue>"
      "23-30 10</simpleValue></value><system><simpleValue>U</simpleValue></system></classification></applicability>"
      "<requirements>" +
      Property("Materials", "Material", Enumeration({"PVC"})) + "</requirements></specification>\n");
  const IdsImport imported = ImportIds(file);
  const json& source = imported.source;
  // ASSERT, because the lines below index into the array, and indexing a const json past its end
  // is undefined.
  ASSERT_EQ(source["disciplines"].size(), 2u) << source.dump(2);
  const json& hvac = source["disciplines"][0];
  EXPECT_EQ(hvac["code"], "HVAC");
  const json& air = hvac["categories"][0];
  EXPECT_EQ(air["code"], "AIR");
  // AIR has no specification of its own. It is made only because the code path of DUCT runs
  // through it, so there is no name to give it.
  EXPECT_FALSE(air.contains("name"));
  const json& duct = air["categories"][0];
  EXPECT_EQ(duct["name"], "Duct");
  EXPECT_EQ(duct["description"], "Air & more");
  EXPECT_EQ(duct["standardCode"], "23-30 10");
  EXPECT_EQ(duct["mappedName"], "IFCDUCTSEGMENT");
  // The longest list gives the order; a narrowed use names its numbers.
  EXPECT_EQ(duct["properties"],
            json::parse(R"(["Width", {"property": "Material", "basic": false, "allowed": [2, 3]}])"));
  // ROUND allows the whole list and its cardinality is not optional, so its use is the bare key.
  // Its three values, Zinc, Steel and PVC, are numbered 1 to 3, which makes DUCT's Steel and PVC 2
  // and 3 above.
  EXPECT_EQ(duct["categories"][0]["properties"], json::array({"Material"}));
  const json& loose = source["disciplines"][1];
  // A specification without an identifier has no code path. It goes into a discipline IDS named by
  // the file's title, under a code made from its place in the file: the third gives SPEC-3.
  EXPECT_EQ(loose["code"], "IDS");
  EXPECT_EQ(loose["name"], "Handmade");
  EXPECT_EQ(loose["categories"][0]["code"], "SPEC-3");
  EXPECT_FALSE(loose["categories"][0].contains("standardCode"));
  // Width and Material. The prohibited property makes none, and the three uses of Material share
  // one definition.
  ASSERT_EQ(source["properties"].size(), 2u);
  EXPECT_EQ(source["properties"][0]["parameterType"], "Length");
  EXPECT_EQ(source["properties"][0]["group"], "Dimensions");
  // No dataType is given for Material: its enumeration is what makes it a value list.
  EXPECT_EQ(source["properties"][1]["parameterType"], "ValueList");
  EXPECT_EQ(source["properties"][1]["values"].size(), 3u);
  EXPECT_EQ(source["properties"][1]["values"][0]["text"], "Zinc");
  const std::vector<std::string> expected = {
      "line 3: author: not kept (the catalogue has no field for the file itself)",
      "line 5: partOf: not kept (the catalogue tells a category's elements by its classification and entity alone)",
      "line 7: property: not kept (a prohibited property: the catalogue lists the properties a category has)",
      "line 8: attribute: not kept (the catalogue requires properties alone)",
      "line 11: value: not kept (its code 23-30 10 is that of a specification before it)"};
  // Compares the order and the wording too: the entries come in the order of their lines, and each
  // gives its reason.
  EXPECT_EQ(imported.notKept, expected);
}

// A discipline's order is 16 bits: those made past 32,767 have none (and
// no order wraps to a negative one).
TEST(IdsImportTest, DisciplinesPastTheLastOrderHaveNone) {
  if (!XmlReaderAvailable()) GTEST_SKIP() << "built without expat";
  std::string specifications;
  for (int i = 0; i < 32768; ++i)
    specifications += "<specification name=\"S\" ifcVersion=\"IFC4\" identifier=\"D" + std::to_string(i) + "/C\"/>";
  // Held by value: the ImportIds result is a temporary that is gone after this line, and a
  // reference into it would dangle.
  const json disciplines = ImportIds(Ids(specifications)).source["disciplines"];
  ASSERT_EQ(disciplines.size(), 32768u);
  // Orders count from 1, so index 32766 has the last one, 32767. The next would be 32768, which 16
  // bits with a sign cannot hold, so the field is left out.
  EXPECT_EQ(disciplines[32766]["order"], 32767);
  EXPECT_FALSE(disciplines[32767].contains("order"));
}

// Each: a file, and the start of its refusal.
TEST(IdsImportTest, RefusesWhatItCannotReadSafely) {
  // The elements are never closed, so the text is not well-formed either. The refusal for depth
  // has to come while they are being opened, before the end of the file is reached.
  std::string deep = "<ids xmlns=\"http://standards.buildingsmart.org/IDS\">";
  for (int i = 0; i < 100; ++i) deep += "<a>";
  // Elements of four bytes, each some two hundred in the tree.
  std::string wide = "<specification>";
  // 1.6 MB of text, but at some two hundred bytes each about 80 MB in the tree, over the limit of
  // 64 MiB (some 67 MB). The elements are siblings, so the depth limit does not come first.
  for (int i = 0; i < 400000; ++i) wide += "<a/>";
  // `refusal` is only the start of the message: where the rest is the parser's or the compiler's
  // own wording, the table stops at the colon. The last case has no line number, because its file
  // reads well and it is the catalogue made from it that is refused.
  const struct {
    std::string file;
    std::string refusal;
  } cases[] = {
      {"<?xml version=\"1.0\"?><!DOCTYPE ids [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
       "<ids xmlns=\"http://standards.buildingsmart.org/IDS\">&b;</ids>",
       "line 1: a document type declaration, which this reader does not take"},
      // External entities are never fetched: their declaration is refused.
      {"<!DOCTYPE ids SYSTEM \"http://example.invalid/ids.dtd\" [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
       "<ids xmlns=\"http://standards.buildingsmart.org/IDS\">&x;</ids>",
       "line 1: a document type declaration, which this reader does not take"},
      {"<ids", "line 1: not well-formed XML: "},
      {"", "line 1: not well-formed XML: "},
      {deep, "line 1: elements nested deeper than 64 levels"},
      {Ids(wide + "</specification>"), "line 5: more than 64 MiB of XML elements held at once"},
      {"<ids xmlns=\"urn:other\"/>", "line 1: the root element is not an IDS document's"},
      {Ids("<specification name=\"A\" ifcVersion=\"IFC4\"><applicability/><requirements>"
           "<property><baseName><simpleValue>W</simpleValue></baseName></property></requirements></specification>"),
       "line 5: a property facet needs a propertySet and a baseName"},
      {Ids("<specification name=\"A\" ifcVersion=\"IFC4\"><applicability/><requirements>" +
           Property("S", "W",
                    Enumeration({"this text is longer than 256 bytes "
                                 "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                                 "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                                 "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"})) +
           "</requirements></specification>"),
       "the imported catalogue is refused: "},
  };
  if (!XmlReaderAvailable()) GTEST_SKIP() << "built without expat";
  for (const auto& test : cases) {
    // Only SourceError counts as a refusal. Another exception would leave the loop and fail the
    // whole test, with the remaining cases not run.
    try {
      ImportIds(test.file);
      ADD_FAILURE() << "taken: " << test.file;
    } catch (const SourceError& refusal) {
      // Prints the message that came instead, since the table holds no name for the case.
      EXPECT_TRUE(std::string(refusal.what()).starts_with(test.refusal)) << refusal.what();
    }
  }
}

}  // namespace
}  // namespace pevo::catalog::interchange
