// The catalogue written as CSV tables and read back gives the same
// catalogue: the sample from its source and from its built directory, and
// a catalogue made of what a spreadsheet makes hard to keep.

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/ScratchDirectory.h"
#include "tools/pevo-catalog/authoring/AuthoringParser.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/authoring/AuthoringWriter.h"
#include "tools/pevo-catalog/interchange/sheets/CatalogTables.h"
#include "tools/pevo-catalog/model/CatalogInput.h"
#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"

namespace pevo::catalog::interchange {
namespace {

using nlohmann::json;

json ThroughCsv(const authoring::CatalogDef& catalog) {
  const test::ScratchDirectory scratch;
  ExportCsvTables(catalog, scratch / "tables");
  return ImportCsvTables(scratch / "tables");
}

authoring::CatalogDef Load(const std::string& argument) {
  std::istringstream none;
  return LoadCatalogModel(argument, none).catalog;
}

TEST(CatalogTablesRoundTrip, SampleSourceBuildsTheSameRecords) {
  const json imported = ThroughCsv(Load(PEVO_SAMPLE_SOURCE));
  EXPECT_EQ(CompileAuthoringSource(imported), CompileAuthoringSource(ReadSourceDocument(PEVO_SAMPLE_SOURCE)));
}

TEST(CatalogTablesRoundTrip, SampleDirectoryKeepsItsAuthoringDocument) {
  // A built catalogue has no property keys: its tables name properties by id.
  const authoring::CatalogDef built = Load(PEVO_SAMPLE_CATALOG);
  const json imported = ThroughCsv(built);
  EXPECT_EQ(CompileAuthoringSource(imported), CompileAuthoringSource(authoring::WriteAuthoring(built)));
}

// What a spreadsheet makes hard to keep: texts with commas, quotes and line
// breaks, empty texts beside absent ones, ids that are not derived, a
// category without a code and one with an empty code, two sibling
// categories with one code (told apart by their ids), a property known by
// its id alone, negative numbers, a unit type given by number, and flags
// away from their defaults.
TEST(CatalogTablesRoundTrip, KeepsWhatSpreadsheetsMakeHard) {
  const json document = json::parse(R"({
    "format": "pevo-catalog-authoring/1",
    "disciplines": [
      { "id": "discipline-1", "code": "D,1", "name": "", "description": "",
        "categories": [
          { "code": "A", "name": "line\nbreak, \"quoted\"", "description": "", "technicalCurve": true,
            "standardCode": "S1", "mappedName": "M1",
            "properties": [
              { "property": "P-ID", "instance": true, "visible": false, "editable": true, "basic": false },
              { "property": "list", "allowed": [-2, 7] } ],
            "categories": [
              { "id": "own-id", "code": "B" },
              { "id": "twin-1", "code": "T" },
              { "id": "twin-2", "code": "T", "categories": [ { "code": "U" } ] },
              { "id": "no-code", "categories": [ { "code": "C", "properties": ["list"] } ] },
              { "code": "" } ] } ] },
      { "code": "E", "name": "Ελληνικά · 日本語 · Ø" } ],
    "properties": [
      { "id": "P-ID", "name": "known by id", "unitType": 42 },
      { "key": "list", "id": "list-id", "parameterType": "ValueList", "storageType": -1, "unitType": "",
        "values": [ { "number": -2, "text": "" }, { "number": 7, "text": "seven, \"7\"", "standardCode": "S2" } ] } ],
    "units": [ { "text": "", "number": 3 } ]
  })");
  EXPECT_EQ(ThroughCsv(authoring::ParseAuthoring(document)), document);
}

// The one catalogue whose rows even ids cannot keep apart, and a place the
// tables cannot be written to.
TEST(CatalogTablesRoundTrip, ExportRefusesWhatItCannotWrite) {
  const json twins = json::parse(R"({
    "format": "pevo-catalog-authoring/1",
    "disciplines": [ { "code": "D", "name": "D", "categories": [
      { "id": "a", "code": "T" }, { "code": "T2" }, { "id": "T2", "code": "T" } ] } ]
  })");
  const test::ScratchDirectory scratch;
  std::ofstream(scratch / "file") << "not a directory";
  const struct {
    authoring::CatalogDef catalog;
    std::filesystem::path directory;
    std::string message;
  } cases[] = {
      {authoring::ParseAuthoring(twins), scratch / "twins", "the path \"D/T2\" names two items"},
      {{}, scratch / "file" / "tables", "cannot create "},
  };
  for (const auto& c : cases) {
    try {
      ExportCsvTables(c.catalog, c.directory);
      ADD_FAILURE() << c.message;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace pevo::catalog::interchange
