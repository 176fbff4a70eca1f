// The catalogue written as CSV tables and read back gives the same
// catalogue: the sample from its source and from its built directory, and
// a catalogue made of what a spreadsheet makes hard to keep.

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

}  // namespace
}  // namespace pevo::catalog::interchange
