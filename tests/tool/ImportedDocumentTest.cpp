// What an import writes, made item by item: the same bytes as the whole
// document dumped, and, read back item by item, the same faults as the
// authoring compiler finds in the whole document; and a dictionary taken
// apart from its text imported as the same dictionary parsed whole.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/authoring/AuthoringParser.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/authoring/AuthoringWriter.h"
#include "tools/pevo-catalog/authoring/SourceError.h"
#include "tools/pevo-catalog/interchange/ImportedDocument.h"
#include "tools/pevo-catalog/interchange/bsdd/BsddImport.h"
#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"

namespace pevo::catalog::interchange {
namespace {

using nlohmann::json;

std::string Written(authoring::CatalogDef catalog, Diagnostics* check = nullptr) {
  std::string text;
  WriteImportedDocument(std::move(catalog), [&text](std::string_view piece) { text += piece; }, check);
  return text;
}

std::string Messages(const Diagnostics& sink) {
  std::string messages;
  for (const Diagnostic& error : sink.all()) messages += error.place + ": " + error.message + "\n";
  return messages;
}

authoring::CatalogDef Catalog(const json& document) { return authoring::ParseAuthoring(document); }

TEST(ImportedDocumentTest, WrittenItemByItemIsTheWholeDocumentDumped) {
  const json sample = ReadSourceDocument(std::string(PEVO_SAMPLE_SOURCE));
  const std::vector<json> documents = {
      sample,
      json::parse(R"({"format": "pevo-catalog-authoring/1"})"),  // every list empty
      json::parse(R"({"format": "pevo-catalog-authoring/1", "units": [{"text": "mm", "number": 1}],
                      "properties": [{"key": "w", "unitType": 1, "name": "Wid\"th\n\u0001 · 寬"}]})"),
  };
  for (const json& document : documents) {
    const authoring::CatalogDef catalog = Catalog(document);
    EXPECT_EQ(Written(catalog), authoring::WriteAuthoring(catalog).dump(2));
    Diagnostics check;
    EXPECT_EQ(Written(catalog, &check), authoring::WriteAuthoring(catalog).dump(2));
    EXPECT_FALSE(check.HasErrors()) << Messages(check);
  }
}

// The faults of the whole document, found item by item: those of an item
// that cannot be read (which leave the rest unchecked) and contradictions
// between items, in the compiler's order and with its places.
TEST(ImportedDocumentTest, ReadBackItFindsWhatTheCompilerFinds) {
  authoring::CatalogDef unreadable = Catalog(ReadSourceDocument(std::string(PEVO_SAMPLE_SOURCE)));
  unreadable.disciplines[0].categories[0].categories[0].code.reset();  // no code and no id once written
  unreadable.disciplines[0].categories[0].categories[0].id.reset();
  unreadable.properties[1].name = std::string("a\0b", 3);
  authoring::CatalogDef contradicting = Catalog(ReadSourceDocument(std::string(PEVO_SAMPLE_SOURCE)));
  contradicting.properties[2].mapping.standardCode = contradicting.disciplines[1].mapping.standardCode;
  contradicting.properties[0].key = contradicting.properties[3].key;
  for (const authoring::CatalogDef& catalog : {unreadable, contradicting}) {
    Diagnostics whole;
    CompileAuthoringSource(authoring::WriteAuthoring(catalog), whole);
    Diagnostics byItem;
    Written(catalog, &byItem);
    ASSERT_TRUE(whole.HasErrors());
    EXPECT_EQ(Messages(byItem), Messages(whole));
  }
}

// A dictionary as a text, imported from its text and from the document the
// text parses to: the same document, report and refusals, whatever the
// text's spacing, member order, escapes or byte order mark.
TEST(ImportedDocumentTest, DictionaryTakenApartFromItsTextIsTheDictionaryParsed) {
  const std::string dictionary = ReadSourceDocument(std::string(PEVO_TOOL_TEST_DATA "/bsdd/dictionary.json")).dump(1);
  const json parsed = json::parse(dictionary);
  const std::string classesFirst = "{\"Classes\": " + parsed["Classes"].dump() + ",\n\"Properties\":\t" +
                                   parsed["Properties"].dump() + ", \"Extra\": [[1, {\"a\": \"]\"}]], \"N\": -1.5e3}";
  const std::vector<std::string> texts = {
      dictionary,
      "\xEF\xBB\xBF" + dictionary,
      classesFirst,
      R"({"Cl\u0061sses": [{"Code": "A", "Name": "A \"x\" \\"}, {"Code": "B", "Name": "B", "ParentClassCode": "A"}],
          "ModelVersion": "2.0"})",
      R"({"Classes": [{"Code": "A", "Name": "A", "Code": "B"}]})",                  // a member twice
      R"({"Classes": [{"Code": "A", "Name": "A"}], "Classes": []})",                // at the top as well
      R"({"Classes": [{"Code": "A", "Name": "A"},]})",                             // not JSON
      R"({"Classes": [{"Code": "A"}], "Properties": 3})",                          // the wrong type
      R"({"Classes": [{"Code": "A", "Name": "A", "ClassType": "Class"}], "Properties": null})",
      R"(["Classes"])",
      R"(  "text" )",
      "{\"Classes\": " + std::string(500, '[') + std::string(500, ']') + "}",  // nested too deep
  };
  for (const std::string& text : texts) {
    std::string fromDocument;
    try {
      std::istringstream in(text);
      const BsddImport imported = ImportBsdd(ReadSourceDocument(in, "d.json"));
      fromDocument = imported.source.dump(2) + std::to_string(imported.notKept.size());
      for (const std::string& line : imported.notKept) fromDocument += line + "\n";
    } catch (const SourceError& refusal) {
      fromDocument = refusal.what();
    }
    std::string fromText;
    try {
      BsddCatalog read = ReadBsdd(DictionaryText(text, "d.json"));
      WriteBsddDocument(std::move(read.catalog), [&fromText](std::string_view piece) { fromText += piece; });
      fromText = json::parse(fromText).dump(2) + std::to_string(read.notKept.size());
      for (const std::string& line : read.notKept) fromText += line + "\n";
    } catch (const SourceError& refusal) {
      fromText = refusal.what();
    }
    EXPECT_EQ(fromText, fromDocument) << text.substr(0, 200);
  }
}

}  // namespace
}  // namespace pevo::catalog::interchange
