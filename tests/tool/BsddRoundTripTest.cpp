// A catalogue written as a bSDD dictionary and read back: the lossless form
// gives the sample back record for record, the plain form keeps everything
// bSDD has a field for and lists the rest, and codes that would clash in
// the dictionary are refused.

#include <algorithm>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/authoring/AuthoringWriter.h"
#include "tools/pevo-catalog/authoring/DerivedIds.h"
#include "tools/pevo-catalog/interchange/bsdd/BsddExport.h"
#include "tools/pevo-catalog/interchange/bsdd/BsddImport.h"
#include "tools/pevo-catalog/interchange/bsdd/BsddVocabulary.h"
#include "tools/pevo-catalog/model/CatalogInput.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"
#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"
#include "tools/pevo-catalog/authoring/SourceError.h"

namespace pevo::catalog::interchange {
namespace {

using nlohmann::json;

const DictionaryIdentity kIdentity{"example", "mep", "1.0"};

authoring::CatalogDef Load(const std::string& argument) {
  std::istringstream none;
  return LoadCatalogModel(argument, none).catalog;
}

// The records a build stores for an authoring document: two documents that
// compile alike give catalogues that answer every query alike.
json Records(const json& authoringSource) { return CompileAuthoringSource(authoringSource); }

json RecordsOfFile(const std::string& file) { return Records(ReadSourceDocument(file)); }

json ImportedRecords(const BsddExport& exported) {
  return Records(ImportBsdd(json::parse(exported.dictionary.dump())).source);
}

TEST(BsddRoundTrip, LosslessExportOfTheSampleImportsToTheSample) {
  const json sample = RecordsOfFile(PEVO_SAMPLE_SOURCE);
  for (const std::string argument : {PEVO_SAMPLE_SOURCE, PEVO_SAMPLE_CATALOG}) {
    const BsddExport exported = ExportBsdd(Load(argument), kIdentity, true);
    EXPECT_TRUE(exported.notCarried.empty()) << exported.notCarried.front();
    EXPECT_EQ(ImportedRecords(exported), sample) << argument;
  }
  // A use's flags away from their defaults come back as well.
  authoring::CatalogDef flagged = Load(PEVO_SAMPLE_SOURCE);
  authoring::PropertyUseDef& use = flagged.disciplines.at(0).categories.at(0).properties.at(0);
  use.visible = false;
  use.basic = false;
  use.instance = true;
  EXPECT_EQ(ImportedRecords(ExportBsdd(flagged, kIdentity, true)), Records(authoring::WriteAuthoring(flagged)));
}

TEST(BsddRoundTrip, WhatBsddCarriesComesBackWithoutTheCatalogueFields) {
  const std::string carried = PEVO_TOOL_TEST_DATA "/bsdd/carried.json";
  const BsddExport exported = ExportBsdd(Load(carried), kIdentity, false);
  EXPECT_TRUE(exported.notCarried.empty()) << exported.notCarried.front();
  EXPECT_EQ(exported.dictionary.dump().find(kCatalogFieldsMember), std::string::npos);
  EXPECT_EQ(ImportedRecords(exported), RecordsOfFile(carried));
}

// Counts, by field name, where two authoring documents differ: a field
// present on one side only, or with another value. Property uses written
// as a bare name count as uses with default flags; lists of other lengths
// count once under the list's name.
void CountDifferences(const json& a, const json& b, const std::string& name, std::map<std::string, int>& counts) {
  const auto use = [](const json& item) { return item.is_string() ? json{{"property", item}} : item; };
  if (a.is_object() && b.is_object()) {
    for (const auto& [key, value] : a.items()) {
      if (b.contains(key)) {
        CountDifferences(value, b[key], key, counts);
      } else {
        ++counts[key];
      }
    }
    for (const auto& [key, value] : b.items()) {
      if (!a.contains(key)) ++counts[key];
    }
  } else if (a.is_array() && b.is_array() && a.size() == b.size()) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      CountDifferences(name == "properties" ? use(a[i]) : a[i], name == "properties" ? use(b[i]) : b[i], name, counts);
    }
  } else if (a != b) {
    ++counts[name];
  }
}

// An authoring document whose properties are keyed by their ids (given or
// derived) and used by them, so that two documents whose keys differ
// compare by what their records hold.
json ReferredToById(json document) {
  std::map<std::string, std::string> idOf;
  for (json& property : document["properties"]) {
    const std::string key = property["key"];
    idOf[key] = property.contains("id") ? property["id"].get<std::string>() : authoring::DerivedPropertyId(key);
    property["key"] = idOf[key];
    property.erase("id");
  }
  const auto refer = [&idOf](const auto& self, json& categories) -> void {
    for (json& category : categories) {
      if (category.contains("properties")) {
        for (json& use : category["properties"]) {
          json& reference = use.is_string() ? use : use["property"];
          reference = idOf.at(reference.get<std::string>());
        }
      }
      if (category.contains("categories")) self(self, category["categories"]);
    }
  };
  for (json& discipline : document["disciplines"])
    if (discipline.contains("categories")) refer(refer, discipline["categories"]);
  return document;
}

// The plain export's report names every field the round trip loses: the
// sample and the import of its plain export differ in exactly those.
TEST(BsddRoundTrip, PlainRoundTripLosesExactlyWhatTheReportLists) {
  const BsddExport exported = ExportBsdd(Load(PEVO_SAMPLE_SOURCE), kIdentity, false);
  std::map<std::string, int> listed;
  for (const std::string& line : exported.notCarried) {
    const std::string field = line.substr(line.rfind(": ") + 2);
    ++listed[field.starts_with("its number") ? "units" : field.substr(0, field.find(' '))];
  }
  // The dump keys the sample's properties by the mapped names their ids
  // derive from, which the plain form does not carry: compared by id.
  const json sample = ReferredToById(DecompileToAuthoring(RecordsOfFile(PEVO_SAMPLE_SOURCE)));
  const json imported = ReferredToById(DecompileToAuthoring(ImportedRecords(exported)));
  std::map<std::string, int> differences;
  CountDifferences(sample, imported, "", differences);
  EXPECT_EQ(differences, listed);
  EXPECT_EQ(listed.size(),
            7u);  // basic, computeSpecification, instance, mappedName, parameterType, technicalCurve, units
}

TEST(BsddRoundTrip, PlainExportListsWhatItLeavesOut) {
  const BsddExport exported = ExportBsdd(Load(PEVO_SAMPLE_SOURCE), kIdentity, false);
  const auto lists = [&](const std::string& line) {
    return std::find(exported.notCarried.begin(), exported.notCarried.end(), line) != exported.notCarried.end();
  };
  for (const char* line : {
           "category HVAC/AIR/DUCT/RECT: computeSpecification not carried",
           "category HVAC/AIR/DUCT/RECT: mappedName not carried",
           "category HVAC/AIR/DUCT/RECT use of length: instance not carried",
           "category HVAC/AIR/DUCT/RECT use of pressure_drop: basic not carried",
           "property gradient: parameterType not carried",  // a Slope reads back as a Number
           "property width: mappedName not carried",
           "unit m³: its number 4 not carried",  // no property uses it
       }) {
    EXPECT_TRUE(lists(line)) << line;
  }
  const json& dictionary = exported.dictionary;
  EXPECT_EQ(dictionary["ModelVersion"], "2.0");
  EXPECT_EQ(dictionary["OrganizationCode"], "example");
  EXPECT_EQ(dictionary["DictionaryCode"], "mep");
  EXPECT_EQ(dictionary["DictionaryVersion"], "1.0");
  // What it does carry comes back, and the result builds.
  const json imported = ImportBsdd(json::parse(dictionary.dump())).source;
  EXPECT_EQ(imported["properties"][0]["name"], "Width");
  EXPECT_EQ(imported["properties"][0]["unitType"], "mm");
}

// A unit text that is a known unit's bSDD code ("m3/h" for "m³/h") comes
// back as written when lossless, and is listed when not.
TEST(BsddRoundTrip, UnitTextsThatAreBsddCodes) {
  const json source = json::parse(R"({"format": "pevo-catalog-authoring/1",
    "disciplines": [{"code": "D", "name": "d", "standardCode": "D", "order": 1,
      "categories": [{"code": "C", "name": "c", "standardCode": "C", "properties": ["flow"]}]}],
    "properties": [{"key": "flow", "name": "Flow", "parameterType": "Number", "storageType": 3,
                    "unitType": "m3/h", "standardCode": "F"}],
    "units": [{"text": "m3/h", "number": 6}]})");
  std::istringstream in(source.dump());
  const authoring::CatalogDef catalog = LoadCatalogModel("-", in).catalog;
  EXPECT_EQ(ImportedRecords(ExportBsdd(catalog, kIdentity, true)), Records(source));
  const BsddExport plain = ExportBsdd(catalog, kIdentity, false);
  EXPECT_EQ(plain.notCarried, (NotKeptList{"unit m3/h: its text not carried (read back as m³/h)",
                                           "unit m3/h: its number 6 not carried"}));
}

// bSDD requires a definition, which the export fills with the name where
// there is no description; a description that is the name, or stands in
// for a missing name, is the catalogue's own field then.
TEST(BsddRoundTrip, DefinitionsStandInForMissingDescriptions) {
  const json source = json::parse(R"({"format": "pevo-catalog-authoring/1",
    "disciplines": [{"code": "D", "name": "d", "standardCode": "D", "order": 1, "categories": [
      {"code": "A", "name": "Same", "description": "Same", "standardCode": "A"},
      {"code": "B", "description": "Only a description", "standardCode": "B"},
      {"code": "C", "name": "No description", "standardCode": "C", "properties": ["p"]}]}],
    "properties": [{"key": "p", "name": "P", "description": "P", "parameterType": "Text", "storageType": 1,
                    "standardCode": "P"}]})");
  std::istringstream in(source.dump());
  const authoring::CatalogDef catalog = LoadCatalogModel("-", in).catalog;
  const BsddExport lossless = ExportBsdd(catalog, kIdentity, true);
  for (const auto& item : lossless.dictionary["Classes"]) EXPECT_TRUE(item.contains("Definition")) << item.dump();
  EXPECT_EQ(lossless.dictionary["Classes"][3]["Definition"], "No description");
  EXPECT_EQ(ImportedRecords(lossless), Records(source));
  EXPECT_EQ(ExportBsdd(catalog, kIdentity, false).notCarried,
            (NotKeptList{"category D/A: description not carried", "category D/B: name not carried",
                         "category D/B: description not carried", "property p: description not carried"}));
}

// A property with values that is no value list: bSDD's allowed values
// make a value list of it, and the lossless form says what it is.
TEST(BsddRoundTrip, ValuesOfAPropertyThatIsNoValueList) {
  const json source = json::parse(R"({"format": "pevo-catalog-authoring/1",
    "properties": [{"key": "p", "name": "P", "parameterType": "Text", "storageType": 1, "standardCode": "P",
                    "values": [{"number": 1, "text": "one"}]}]})");
  std::istringstream in(source.dump());
  const authoring::CatalogDef catalog = LoadCatalogModel("-", in).catalog;
  EXPECT_EQ(ImportedRecords(ExportBsdd(catalog, kIdentity, true)), Records(source));
  EXPECT_EQ(ExportBsdd(catalog, kIdentity, false).notCarried, NotKeptList{"property p: parameterType not carried"});
}

TEST(BsddRoundTrip, TwoItemsWithOneBsddCodeAreRefused) {
  authoring::CatalogDef catalog;
  authoring::PropertyDef coded, named;
  coded.key = "a";
  coded.id = "id-a";
  coded.mapping.standardCode = "X";
  named.key = "X";  // without a standard code its key is its code
  named.id = "id-x";
  catalog.properties = {coded, named};
  try {
    ExportBsdd(catalog, kIdentity, false);
    ADD_FAILURE() << "exported";
  } catch (const SourceError& refusal) {
    EXPECT_EQ(std::string(refusal.what()), "property X: its bSDD code \"X\" is also that of property a");
  }
}

}  // namespace
}  // namespace pevo::catalog::interchange
