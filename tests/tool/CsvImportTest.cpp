// CSV tables written by hand read into an authoring document, and the
// faults of tables refused with the file, row and column that hold them.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/ScratchDirectory.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/authoring/AuthoringWriter.h"
#include "tools/pevo-catalog/interchange/sheets/CatalogTables.h"
#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"
#include "tools/pevo-catalog/authoring/SourceError.h"

namespace pevo::catalog::interchange {
namespace {

// Imports hand-written CSV tables and compares what comes out: the authoring document, the
// warnings, or the text of the refusal. The first test reads the data directory itself; the
// fixture tests read a scratch copy, in which they rewrite or remove tables before they import it.
// CsvImportRefusal makes that copy and turns a thrown SourceError into its text. CsvImportOf
// inherits the same copy for tables that are expected to import.
const std::filesystem::path kData = PEVO_TOOL_TEST_DATA "/sheets";

// The hand-written tables: a byte order mark and CRLF in one file, LF in
// the others, columns in another order or left out, a blank line, flags in
// capitals, quoted commas, quotes and line breaks, non-ASCII texts.
TEST(CsvImport, HandWrittenTablesGiveTheirCatalogue) {
  // Equality with the stored document shows what was read; the compile below shows as well that
  // this document is a source the authoring compiler accepts.
  const nlohmann::json imported = ImportCsvTables(kData / "hand-written");
  EXPECT_EQ(imported, ReadSourceDocument(kData / "hand-written.json"));
  EXPECT_NO_THROW(CompileAuthoringSource(imported));
}

class CsvImportRefusal : public ::testing::Test {
protected:
  // Members are initialised before this body runs, so tables_ already holds its path. A copy
  // without options takes the files directly in the directory and does not descend into
  // subdirectories.
  CsvImportRefusal() { std::filesystem::copy(kData / "hand-written", tables_); }

  // Replaces the whole table. Binary mode keeps the line breaks as the test wrote them, and the
  // temporary stream closes at the end of the statement, so the text is on disk before an import
  // opens it.
  void Write(const std::string& file, const std::string& text) {
    std::ofstream(tables_ / file, std::ios::binary) << text;
  }

  // Gives the refusal as text, so that a test can compare it and print it. An exception of another
  // type is not caught here and fails the test.
  std::string Refusal() {
    try {
      ImportCsvTables(tables_);
    } catch (const SourceError& error) {
      return error.what();
    }
    // No expected message occurs in this text, so a table that was wrongly accepted fails the
    // comparison and shows why.
    return "(imported)";
  }

  // Must stay declared before tables_, whose initialiser uses it: members are initialised in the
  // order of their declaration.
  test::ScratchDirectory scratch_;
  // A directory below the scratch one, so that a test can remove it and copy it anew while the
  // scratch directory stays.
  std::filesystem::path tables_ = scratch_ / "tables";
};

// The hand-written tables with some of them rewritten, for what they import.
class CsvImportOf : public CsvImportRefusal {};

// A property's rows need not be together: each list keeps every value in
// the order of its rows, however often the rows move between properties.
TEST_F(CsvImportOf, ValuesScatteredOverTheRowsKeepTheirOrder) {
  // The order of these rows gives the indexes used below: material is 0, finish is 1. No value row
  // names length.
  Write("properties.csv",
        "key,parameterType,storageType,unit\nmaterial,ValueList,5,\nfinish,ValueList,5,\nlength,Length,3,mm\n");
  // The property changes at every row, so a reader that expected a property's rows in one run
  // would split or lose values.
  Write("values.csv",
        "property,number,text\nmaterial,1,a\nfinish,7,x\nmaterial,2,b\nfinish,8,y\nmaterial,3,c\nfinish,9,z\n");
  const nlohmann::json imported = ImportCsvTables(tables_);
  // Joins number and text of a property's values in document order: 1 with a, 2 with b and 3 with
  // c give "1a2b3c". A value that is lost, swapped or put under the other property changes the
  // string.
  const auto texts = [&](std::size_t property) {
    std::string joined;
    for (const auto& value : imported["properties"][property]["values"])
      joined += std::to_string(value["number"].get<int>()) + value["text"].get<std::string>();
    return joined;
  };
  EXPECT_EQ(texts(0), "1a2b3c");
  EXPECT_EQ(texts(1), "7x8y9z");
}

// The values' texts beside a narrowed list: the numbers decide, and a cell
// that is not their texts is warned of by its cell.
TEST_F(CsvImportOf, ValueTextsThatAreNotTheNumbersAreWarnedOf) {
  // A row holds the last two cells of the table, allowed and allowedTexts. A null list stands for
  // a use that is not narrowed, and an empty warning for no warning at all.
  const struct {
    std::string row;
    nlohmann::json allowed;
    std::string warning;
  } cases[] = {
      {"1;3,\"Galvanised steel, Aluminium\"", {1, 3}, ""},
      {"1;3,", {1, 3}, ""},
      {"1;3,Galvanised steel", {1, 3},
       "property-uses.csv, row 2, column \"allowedTexts\": \"Galvanised steel\" is not what column \"allowed\" "
       "names, \"Galvanised steel, Aluminium\"; its numbers were taken"},
      {",Aluminium", nullptr,
       "property-uses.csv, row 2, column \"allowedTexts\": column \"allowed\" is empty, which offers every value; "
       "narrow the list there by the values' numbers (this column only shows their texts)"},
  };
  for (const auto& c : cases) {
    Write("property-uses.csv", "category,property,allowed,allowedTexts\nHVAC/AIR,material," + c.row + "\n");
    std::vector<std::string> warnings;
    // Read and written in two steps because the reading step takes the list that collects the
    // warnings.
    const nlohmann::json imported = WriteAuthoring(ReadCsvTables(tables_, &warnings));
    const nlohmann::json& use = imported["disciplines"][0]["categories"][0]["properties"][0];
    // A use that narrows nothing may be a bare value instead of an object, and counts as null
    // here.
    EXPECT_EQ(use.is_object() ? use["allowed"] : nlohmann::json(nullptr), c.allowed) << c.row << "\n" << use;
    // Compares the whole list, so a second or unexpected warning fails too.
    EXPECT_EQ(warnings, c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning})
        << c.row;
  }
}

// Five columns, so a row that gives path, parent and code ends in two empty cells. Below, the
// header is row 1 and the two categories are rows 2 and 3, which puts a row appended to
// kCategories at row 4.
const std::string kCategoriesHeader = "path,parent,code,id,name\n";
// The categories the other tables use, for faults added after them.
const std::string kCategories = kCategoriesHeader + "HVAC/AIR,HVAC,AIR,,\nHVAC/AIR/DUCT,HVAC/AIR,DUCT,,\n";

TEST_F(CsvImportRefusal, NamesTheFileRowAndColumn) {
  // Each case replaces one table, and the others stay as written by hand. Where a fault lies
  // between two rows the message names both: the code "23-30" is refused at the discipline's row
  // and points to the value's row.
  const struct {
    std::string file;
    std::string text;
    std::string message;
  } cases[] = {
      // the header
      {"units.csv", "", "units.csv: no header row"},
      {"units.csv", "text,number,unit\n", "units.csv, row 1, column 3: unknown column \"unit\""},
      {"units.csv", "text,number,text\n", "units.csv, row 1, column 3: column \"text\" is named twice"},
      {"units.csv", "text\nmm\n", "units.csv, row 1: the header lacks the column \"number\""},
      {"units.csv", "text;number\nmm;1\n", "units.csv, row 1: the header is one field: save the table with commas"},
      // cells
      {"units.csv", "text,number\nmm\n", "units.csv, row 2: 1 cell where the header has 2"},
      {"units.csv", "text,number\nmm,70000\n",
       "units.csv, row 2, column \"number\": expected an integer from -32768 to 32767, not \"70000\""},
      {"units.csv", "text,number\nmm,\n", "units.csv, row 2, column \"number\": must not be empty"},
      {"units.csv", "text,number\n\"mm\"x,1\n", "units.csv, row 2, column \"text\": text after the quote"},
      {"property-uses.csv", "category,property,instance\nHVAC/AIR,material,yes\n",
       "property-uses.csv, row 2, column \"instance\": expected true or false, not \"yes\""},
      {"property-uses.csv", "category,property,allowed\nHVAC/AIR,material,1;x\n",
       "property-uses.csv, row 2, column \"allowed\":"},
      {"properties.csv", "key,parameterType\nlength,Lenght\n",
       "properties.csv, row 2, column \"parameterType\": unknown parameter type \"Lenght\""},
      {"properties.csv", "key,unit,unitType\nlength,mm,1\n",
       "properties.csv, row 2, column \"unitType\": give the unit's text or its number, not both"},
      {"properties.csv", "name\nLength\n", "properties.csv, row 2: a property needs a key or an id"},
      // references between rows and tables
      {"categories.csv", kCategories + "HVAC/A,NOPE,A,,\n",
       "categories.csv, row 4, column \"parent\": no discipline or category is named \"NOPE\""},
      {"categories.csv", kCategoriesHeader + "HVAC/A,HVAC/B,,,\n",
       "categories.csv, row 2: a category needs a code or an id"},
      {"categories.csv", kCategories + "HVAC/A,HVAC/B,A,,\nHVAC/B,HVAC/A,B,,\n",
       "categories.csv, row 4: the category is its own ancestor"},
      {"categories.csv", kCategories + "HVAC/AIR,HVAC,AIR2,,\n",
       "categories.csv, row 4: \"HVAC/AIR\" also names categories.csv, row 2"},
      {"categories.csv", kCategories + "HVAC/AIR/RECT,HVAC,RECT,,\n",
       "categories.csv, row 4: the path \"HVAC/AIR/RECT\" is not the one its parent and code give, \"HVAC/RECT\""},
      {"property-uses.csv", "category,property\nHVAC/AIR/RECT,material\n",
       "property-uses.csv, row 2, column \"category\": no category has the path \"HVAC/AIR/RECT\""},
      {"property-uses.csv", "category,property\nHVAC,material\n",
       "property-uses.csv, row 2, column \"category\": no category has the path \"HVAC\""},
      {"values.csv", "property,number,text\nlength,1,one\nmaterial,1,one\nnope,1,one\n",
       "values.csv, row 4, column \"property\": property \"nope\" is not defined"},
      // what a build refuses, named by the rows that hold it
      {"values.csv", "property,number,text,standardCode\nmaterial,1,one,23-30\n",
       "disciplines.csv, row 2: standard code \"23-30\" is also that of values.csv, row 2"},
      {"values.csv", "property,number,text,standardCode\nmaterial,1,one,V-1\nmaterial,2,two,V-1\n",
       "values.csv, row 3: standard code \"V-1\" is also that of values.csv, row 2"},
      {"values.csv", "property,number,text\nmaterial,1,one\nmaterial,1,two\n",
       "values.csv, row 3: value number 1 is also that of values.csv, row 2"},
      {"values.csv", "property,number,text\nmaterial,1,one\nmaterial,2," + std::string(257, 'x') + "\n",
       "values.csv, row 3: value text is longer than 256 bytes"},
      {"property-uses.csv", "category,property\nHVAC/AIR,material\nHVAC/AIR,nothing\n",
       "property-uses.csv, row 3: property \"nothing\" is not defined"},
  };
  for (const auto& c : cases) {
    // Starts from unchanged tables, so that the table rewritten by the case before does not cause
    // this refusal. The removal is needed because a copy without options fails on files that
    // exist.
    std::filesystem::remove_all(tables_);
    std::filesystem::copy(kData / "hand-written", tables_);
    Write(c.file, c.text);
    const std::string refusal = Refusal();
    // A part of the refusal is enough, which lets a case give the start of a long message, such as
    // the one for "1;x".
    EXPECT_NE(refusal.find(c.message), std::string::npos) << c.file << ":\n" << c.text << "\n" << refusal;
  }
}

TEST_F(CsvImportRefusal, NamesAMissingTable) {
  std::filesystem::remove(tables_ / "values.csv");
  // Searching backwards from position 0 can match only at the start, so this tests a prefix; the
  // directory that follows differs from run to run.
  EXPECT_EQ(Refusal().rfind("values.csv: no such file in ", 0), 0u) << Refusal();
}

TEST_F(CsvImportRefusal, StopsAtTheFirstCategoryTooDeep) {
  std::string text = kCategoriesHeader;
  std::string path = "HVAC";
  // Level n stands on row n + 1, below the header, so level 129, the first beyond the limit of
  // 128, is row 130.
  for (int level = 1; level <= 129; ++level) {
    // Kept before the path grows: level 1 becomes "HVAC/C,HVAC,C,,", and level 2 has "HVAC/C" as
    // its parent.
    const std::string parent = path;
    path += "/C";
    text += path + "," + parent + ",C,,\n";
  }
  Write("categories.csv", text);
  // Leaves the header alone, since the hand-written uses name categories that the new table no
  // longer has.
  Write("property-uses.csv", "category,property\n");
  EXPECT_NE(Refusal().find("categories.csv, row 130: categories nested deeper than 128 levels"), std::string::npos)
      << Refusal();
}

}  // namespace
}  // namespace pevo::catalog::interchange
