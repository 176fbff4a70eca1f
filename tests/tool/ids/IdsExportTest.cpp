// The IDS export on small catalogues, one mapping rule each, read in the
// XML it writes; texts no XML may hold as they stand, escaped; texts XML
// 1.0 cannot carry, refused; and the same catalogue, the same bytes.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/authoring/Diagnostics.h"
#include "tools/pevo-catalog/authoring/SourceError.h"
#include "tools/pevo-catalog/interchange/ids/IdsExport.h"
#include "tools/pevo-catalog/interchange/ids/XmlWriter.h"

namespace pevo::catalog::interchange {
namespace {

using nlohmann::json;

// An authoring document of one discipline holding `categories`, with
// `properties`.
json Catalogue(json categories, json properties) {
  // The braces are read by nlohmann::json's rules: a list whose elements are all pairs starting
  // with a string becomes an object, any other list an array. So {"width"} under "properties" is
  // an array of one key, while {kWidth, kMaterial} passed as `properties` is an array of two
  // objects.
  return json{{"format", "pevo-catalog-authoring/1"},
              {"disciplines", json::array({json{{"code", "HVAC"}, {"name", "HVAC"}, {"categories", categories}}})},
              {"properties", properties}};
}

// Compiles the document as the tool would take it and hands back the model. The diagnostics are
// dropped; a document that does not compile is printed whole instead.
authoring::CatalogDef Model(const json& document) {
  Diagnostics sink;
  authoring::CatalogDef model;
  // EXPECT, not ASSERT: GoogleTest's ASSERT macros return without a value, so they cannot stand in
  // a function that returns a model.
  EXPECT_TRUE(CompileAuthoringSource(document, sink, &model).has_value()) << document.dump();
  return model;
}

// Filled by position, so the order of the fields in IdsSettings matters here. The empty property
// set map leaves each set named by its property's group, and without a category the whole
// catalogue is exported.
IdsSettings Settings() { return IdsSettings{"Test", "Uniclass", "IFC4", {}, std::nullopt}; }

// Compiles the document anew on each call and returns the XML as one string. What ExportIds throws
// passes through to the test.
std::string Export(const json& document, const IdsSettings& settings = Settings()) {
  std::ostringstream out;
  ExportIds(Model(document), settings, out);
  return out.str();
}

// Key and name differ in case on purpose of the checks below: the XML is expected to hold "width",
// the key, as the property's name.
const json kWidth = {{"key", "width"}, {"name", "Width"}, {"group", "Dimensions"}, {"parameterType", "Length"}};
// The numbers are what a category's "allowed" list refers to, not positions counted from 0: {1, 3}
// leaves Steel and PVC and drops Zinc.
const json kMaterial = {
    {"key", "material"},
    {"group", "Materials"},
    {"parameterType", "ValueList"},
    {"values", json::array({json{{"number", 1}, {"text", "Steel"}}, json{{"number", 2}, {"text", "Zinc"}},
                            json{{"number", 3}, {"text", "PVC"}}})}};

// Each case: a catalogue, and lines its XML holds (or must not hold).
struct MappingCase {
  // Printed when a check fails, to tell which case of the table it was.
  std::string rule;
  json categories;
  // Matched as plain substrings. Some run over several lines, so they also fix the writer's line
  // breaks and indentation.
  std::vector<std::string> holds;
  // A closing quote matters here: identifier="HVAC/AIR" with its quote does not match inside
  // identifier="HVAC/AIR/DUCT", which the same XML holds.
  std::vector<std::string> lacks;
};

// A new rule needs just a new entry in the table. Its texts have to be written as they stand in
// the XML, escapes and indentation included.
TEST(IdsExportTest, EachMappingRuleShowsInTheXml) {
  const std::vector<MappingCase> cases = {
      {"classification by the standard code",
       json::array({json{{"code", "DUCT"}, {"name", "Duct"}, {"standardCode", "23-30 10"}, {"properties", {"width"}}}}),
       {"<ids:specification name=\"Duct\" ifcVersion=\"IFC4\" identifier=\"HVAC/DUCT\">",
        "<ids:simpleValue>23-30 10</ids:simpleValue>", "<ids:simpleValue>Uniclass</ids:simpleValue>"},
       {"<ids:entity>"}},
      {"classification by the code path where there is no standard code",
       json::array({json{{"code", "DUCT"}, {"properties", {"width"}}}}),
       {"<ids:specification name=\"HVAC/DUCT\"", "<ids:simpleValue>HVAC/DUCT</ids:simpleValue>"},
       {}},
      {"an IFC entity's mapped name as the entity, upper case",
       json::array({json{{"code", "DUCT"}, {"mappedName", "IfcDuctSegment"}, {"properties", {"width"}}}}),
       {"<ids:entity>\n          <ids:name>\n            <ids:simpleValue>IFCDUCTSEGMENT</ids:simpleValue>"},
       {}},
      {"another mapped name is no entity",
       json::array({json{{"code", "DUCT"}, {"mappedName", "HVAC.DUCT"}, {"properties", {"width"}}}}),
       {},
       {"<ids:entity>", "HVAC.DUCT"}},
      {"a category without properties has no specification",
       json::array({json{{"code", "AIR"}, {"categories", {json{{"code", "DUCT"}, {"properties", {"width"}}}}}}}),
       {"identifier=\"HVAC/AIR/DUCT\""},
       {"identifier=\"HVAC/AIR\""}},
      {"the data type from the parameter type, the set from the group",
       json::array({json{{"code", "DUCT"}, {"properties", {"width"}}}}),
       {"<ids:property dataType=\"IFCLENGTHMEASURE\" cardinality=\"required\">",
        "<ids:simpleValue>Dimensions</ids:simpleValue>", "<ids:simpleValue>width</ids:simpleValue>"},
       {}},
      {"a value list as an enumeration",
       json::array({json{{"code", "DUCT"}, {"properties", {"material"}}}}),
       {"<xs:restriction base=\"xs:string\">\n              <xs:enumeration value=\"Steel\"/>\n"
        "              <xs:enumeration value=\"Zinc\"/>\n              <xs:enumeration value=\"PVC\"/>"},
       {}},
      {"a narrowed list narrowed",
       json::array({json{{"code", "DUCT"}, {"properties", {json{{"property", "material"}, {"allowed", {1, 3}}}}}}}),
       {"<xs:enumeration value=\"Steel\"/>\n              <xs:enumeration value=\"PVC\"/>"},
       {"Zinc"}},
      {"a property that is not basic, or not visible, is optional",
       json::array({json{
           {"code", "DUCT"},
           {"properties",
            {json{{"property", "width"}, {"basic", false}}, json{{"property", "material"}, {"visible", false}}}}}}),
       {"<ids:property dataType=\"IFCLENGTHMEASURE\" cardinality=\"optional\">",
        "<ids:property dataType=\"IFCLABEL\" cardinality=\"optional\">"},
       {"cardinality=\"required\""}},
  };
  for (const MappingCase& test : cases) {
    // Both properties are declared for every case, whichever of them its categories use.
    const std::string xml = Export(Catalogue(test.categories, {kWidth, kMaterial}));
    for (const std::string& line : test.holds) EXPECT_NE(xml.find(line), std::string::npos) << test.rule << "\n" << xml;
    // An absent text passes for any reason, a misspelt one too, so most cases that list one also
    // list a text that must be there.
    for (const std::string& line : test.lacks) EXPECT_EQ(xml.find(line), std::string::npos) << test.rule << "\n" << xml;
  }
}

// Three sources for a set's name, in order: the map's entry for the group, then `otherwise`, then
// the group's own name. Materials has no entry, so it stays "Materials" until `otherwise` is set
// and is "Acme" after that.
TEST(IdsExportTest, PropertySetsFollowTheMap) {
  const json document =
      Catalogue(json::array({json{{"code", "DUCT"}, {"properties", {"width", "material"}}}}), {kWidth, kMaterial});
  IdsSettings settings = Settings();
  settings.propertySets = ReadPropertySetMap(json{{"groups", {{"Dimensions", "Pset_DuctSegmentTypeCommon"}}}});
  std::string xml = Export(document, settings);
  EXPECT_NE(xml.find("<ids:simpleValue>Pset_DuctSegmentTypeCommon</ids:simpleValue>"), std::string::npos);
  EXPECT_NE(xml.find("<ids:simpleValue>Materials</ids:simpleValue>"), std::string::npos);
  settings.propertySets.otherwise = "Acme";
  xml = Export(document, settings);
  EXPECT_NE(xml.find("<ids:simpleValue>Acme</ids:simpleValue>"), std::string::npos);
  EXPECT_EQ(xml.find("<ids:simpleValue>Materials</ids:simpleValue>"), std::string::npos);
  // A map is checked when it is read, before any export: an empty set name is refused, and so is
  // an object that holds just "sets".
  EXPECT_THROW(ReadPropertySetMap(json{{"groups", {{"Dimensions", ""}}}}), SourceError);
  EXPECT_THROW(ReadPropertySetMap(json{{"sets", json::object()}}), SourceError);
}

TEST(IdsExportTest, SubTreeAndEmptyAndUnknownPaths) {
  // AIRX begins with the letters of AIR but is its sibling. It is here to show that a sub-tree is
  // chosen by whole parts of the code path, not by a common prefix of the text.
  const json document =
      Catalogue(json::array({json{{"code", "AIR"},
                                  {"properties", {"width"}},
                                  {"categories", {json{{"code", "DUCT"}, {"properties", {"width"}}}}}},
                             json{{"code", "AIRX"}, {"properties", {"width"}}}}),
                {kWidth});
  IdsSettings settings = Settings();
  settings.category = "HVAC/AIR";
  const std::string xml = Export(document, settings);
  // DUCT is below the chosen category, so it comes along with it.
  EXPECT_NE(xml.find("identifier=\"HVAC/AIR/DUCT\""), std::string::npos);
  EXPECT_EQ(xml.find("identifier=\"HVAC/AIRX\""), std::string::npos);
  std::ostringstream out;
  settings.category = "HVAC/NONE";
  try {
    ExportIds(Model(document), settings, out);
    ADD_FAILURE() << "an unknown code path was taken";
  } catch (const Failure& failure) {
    // Caught as Failure, whose kind tells a path that is not there from other failures.
    EXPECT_EQ(failure.kind(), FailureKind::NotFound);
  }
  // The only category has no properties, so it gives no specification, and an export with none at
  // all is refused rather than written empty.
  EXPECT_THROW(ExportIds(Model(Catalogue(json::array({json{{"code", "AIR"}}}), {kWidth})), Settings(), out),
               SourceError);
}

// What XML gives a meaning to is escaped in texts and attributes alike;
// line ends and tabs in attributes too, which a parser would make spaces.
TEST(IdsExportTest, HostileTextsAreEscaped) {
  // Quotes, line feeds and tabs stay as they are in element text. A carriage return becomes &#13;
  // because an XML parser would turn a bare one into a line feed, and escaping every > keeps ]]>
  // out of the text.
  EXPECT_EQ(EscapeXmlText("a<b & c>d ]]> \"q\" 'a'\r\n\t"), "a&lt;b &amp; c&gt;d ]]&gt; \"q\" 'a'&#13;\n\t");
  EXPECT_EQ(EscapeXmlAttribute("a<b & \"q\" 'a'\r\n\t"), "a&lt;b &amp; &quot;q&quot; &apos;a&apos;&#13;&#10;&#9;");
  // UTF-8 passes through byte for byte, characters of two, three and four bytes alike.
  EXPECT_EQ(EscapeXmlText("Ø 风管 😀"), "Ø 风管 😀");
  // Two control characters, U+FFFE, a byte that occurs nowhere in UTF-8, and a NUL. The last needs
  // its length of 3: built from the pointer alone, the string would end at the NUL and be a plain
  // "a".
  for (const std::string& bad : {std::string("a\x01"), std::string("\x1f"), std::string("\xef\xbf\xbe"),
                                 std::string("\xff"), std::string("a\0b", 3)}) {
    EXPECT_THROW(EscapeXmlText(bad), XmlTextError) << bad;
    EXPECT_THROW(EscapeXmlAttribute(bad), XmlTextError) << bad;
  }
}

TEST(IdsExportTest, ATextXmlCannotCarryIsRefusedWithItsItem) {
  // The control character gets through the compiler, as Model() expects, so it is the export that
  // has to refuse it.
  const json document =
      Catalogue(json::array({json{{"code", "DUCT"}, {"name", "Duct\x01"}, {"properties", {"width"}}}}), {kWidth});
  std::ostringstream out;
  try {
    ExportIds(Model(document), Settings(), out);
    ADD_FAILURE() << "a control character was written";
  } catch (const SourceError& refusal) {
    // The offset counts bytes from 0: D, u, c and t are bytes 0 to 3, so U+0001 is at byte 4. The
    // code path before it lets a user find the category.
    EXPECT_EQ(std::string(refusal.what()), "category HVAC/DUCT: U+0001 at byte 4 cannot be written in XML 1.0");
  }
}

TEST(IdsExportTest, TheSameCatalogueGivesTheSameBytes) {
  const json document =
      Catalogue(json::array({json{{"code", "DUCT"}, {"properties", {"width", "material"}}}}), {kWidth, kMaterial});
  // The two sides share no model, so the check covers compiling as well as writing. Output that
  // hung on addresses or on an unordered container's order could show up here.
  EXPECT_EQ(Export(document), Export(document));
}

}  // namespace
}  // namespace pevo::catalog::interchange
