// The catalogue written as CSV tables and read back gives the same
// catalogue: the sample from its source and from its built directory, and
// a catalogue made of what a spreadsheet makes hard to keep.

#include <algorithm>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/FileText.h"
#include "tests/support/ScratchDirectory.h"
#include "tools/pevo-catalog/authoring/AuthoringParser.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/authoring/AuthoringWriter.h"
#include "tools/pevo-catalog/authoring/DerivedIds.h"
#include "tools/pevo-catalog/interchange/sheets/CatalogTableRows.h"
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
  const authoring::CatalogDef built = Load(PEVO_SAMPLE_CATALOG);
  const json imported = ThroughCsv(built);
  EXPECT_EQ(CompileAuthoringSource(imported), CompileAuthoringSource(authoring::WriteAuthoring(built)));
}

// A built catalogue keeps no keys, and its unit numbers stand without their
// texts; the sample's tables name its properties and units as its source
// does, byte for byte.
TEST(CatalogTablesRoundTrip, SampleDirectoryHasTheTablesOfItsSource) {
  const test::ScratchDirectory scratch;
  ExportCsvTables(Load(PEVO_SAMPLE_SOURCE), scratch / "source");
  ExportCsvTables(Load(PEVO_SAMPLE_CATALOG), scratch / "built");
  for (const TableSpec& table : kCatalogTables) {
    const std::string file = std::string(table.name) + ".csv";
    EXPECT_EQ(test::ReadAll(scratch / "built" / file), test::ReadAll(scratch / "source" / file)) << file;
  }
}

// The cells a person reads a catalogue by where it keeps no keys (read as a
// built directory is): each property by the key it was written with where
// that derives its id (its mapped name), else by its name told apart by its
// standard code, with its id; a narrowed list by its values' texts beside
// the numbers; a unit number by its unit's text where that is not empty.
// The tables import to the same records.
TEST(CatalogTableColumns, NameThePropertiesOfABuiltCatalogue) {
  const json source = json::parse(R"({"format": "pevo-catalog-authoring/1",
    "disciplines": [{"code": "D", "name": "D", "categories": [{"code": "C", "properties": [
      "width", {"property": "m1", "allowed": [2]}, {"property": "m2", "allowed": [3, 2]}, "P-NONAME"]}]}],
    "properties": [
      {"key": "width", "name": "Width", "mappedName": "width", "parameterType": "Length", "unitType": "mm"},
      {"key": "m1", "name": "Material", "standardCode": "49-1", "parameterType": "ValueList",
       "values": [{"number": 1, "text": "Steel"}, {"number": 2, "text": "PVC"}]},
      {"key": "m2", "name": "Material", "standardCode": "49-2", "parameterType": "ValueList",
       "values": [{"number": 1, "text": "Steel"}, {"number": 2, "text": "PVC"}, {"number": 3, "text": "PVC"}]},
      {"id": "P-NONAME", "unitType": 7}, {"key": "blank", "unitType": 3}],
    "units": [{"text": "mm", "number": 1}, {"text": "", "number": 3}]})");
  const json records = CompileAuthoringSource(source);
  const test::ScratchDirectory scratch;
  test::WriteAll(scratch / "records.json", records.dump());
  const authoring::CatalogDef built = Load((scratch / "records.json").string());
  const std::vector<FilledTable> tables = CatalogAsTables(built);
  const auto cell = [&](std::string_view table, std::size_t row, std::string_view column) {
    for (const FilledTable& filled : tables) {
      if (filled.spec.name != table) continue;
      const auto at = std::find(filled.spec.columns.begin(), filled.spec.columns.end(), column);
      if (at == filled.spec.columns.end() || row >= filled.rows.size()) break;
      return filled.rows[row][static_cast<std::size_t>(at - filled.spec.columns.begin())].text;
    }
    return std::string("(no such cell)");
  };
  const struct {
    std::string_view table;
    std::size_t row;
    std::string_view column;
    std::string text;
  } cases[] = {
      {"properties", 0, "key", "width"},
      {"properties", 0, "id", ""},
      {"properties", 0, "unit", "mm"},
      {"properties", 0, "unitType", ""},
      {"properties", 1, "key", "Material [49-1]"},
      {"properties", 1, "id", authoring::DerivedPropertyId("m1")},
      {"properties", 2, "key", "Material [49-2]"},
      {"properties", 3, "key", "P-NONAME"},
      {"properties", 3, "id", "P-NONAME"},
      {"properties", 3, "unit", ""},  // no unit has the number
      {"properties", 3, "unitType", "7"},
      {"properties", 4, "unit", ""},  // an empty text, which a spreadsheet program may drop
      {"properties", 4, "unitType", "3"},
      {"property-uses", 0, "property", "width"},
      {"property-uses", 0, "allowedTexts", ""},
      {"property-uses", 1, "property", "Material [49-1]"},
      {"property-uses", 1, "allowed", "2"},
      {"property-uses", 1, "allowedTexts", "PVC"},
      {"property-uses", 2, "property", "Material [49-2]"},
      {"property-uses", 2, "allowed", "3;2"},
      {"property-uses", 2, "allowedTexts", "PVC (3), PVC (2)"},
      {"property-uses", 3, "property", "P-NONAME"},
      {"values", 0, "property", "Material [49-1]"},
      {"values", 4, "property", "Material [49-2]"},
      {"values", 4, "text", "PVC"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cell(c.table, c.row, c.column), c.text) << c.table << " row " << c.row << " " << c.column;
  EXPECT_EQ(CompileAuthoringSource(ThroughCsv(built)), records);
}

// What a spreadsheet makes hard to keep: texts with commas, quotes and line
// breaks, empty texts beside absent ones, ids that are not derived, a
// category without a code and one with an empty code, two sibling
// categories with one code (told apart by their ids), a property known by
// its id alone (which comes back keyed by its name, its id kept), negative
// numbers, a unit type given by a number no unit has, and flags away from
// their defaults.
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
  json keyed = document;
  keyed["properties"][0]["key"] = "known by id";
  keyed["disciplines"][0]["categories"][0]["properties"][0]["property"] = "known by id";
  EXPECT_EQ(ThroughCsv(authoring::ParseAuthoring(document)), keyed);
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
