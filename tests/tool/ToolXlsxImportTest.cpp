// import --from xlsx run as a process: a catalogue carried to a workbook
// and back compares equal to it and to the import of its CSV tables; workbooks
// that are damaged, hostile or lack a sheet are refused with a place, and
// nothing is written.

#include <gtest/gtest.h>

#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/FileText.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/tool/ToolRunner.h"

namespace pevo::catalog::test {
namespace {

using pevo::test::ReadAll;
using pevo::test::ScratchDirectory;

const std::string kSampleSource = PEVO_SAMPLE_SOURCE;
const std::string kSampleCatalog = PEVO_SAMPLE_CATALOG;

using Parts = std::vector<std::pair<std::string, std::string>>;

// Writes a zip archive of `parts` (name, bytes), each deflated.
void WriteZip(const std::filesystem::path& file, const Parts& parts) {
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr) << error;
  for (const auto& [name, bytes] : parts) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    ASSERT_NE(source, nullptr);
    ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE), 0) << zip_strerror(archive);
  }
  ASSERT_EQ(zip_close(archive), 0);
}

// The archive `file` with the uncompressed size recorded for its part
// `part` (in its local header and its central directory) made `size`: a
// zip that lies about what it inflates to.
void RecordSize(const std::filesystem::path& file, const std::string& part, std::uint32_t size) {
  std::string bytes = ReadAll(file);
  const auto u16 = [&bytes](std::size_t at) {
    return std::size_t(std::uint8_t(bytes[at])) | std::size_t(std::uint8_t(bytes[at + 1])) << 8;
  };
  const struct {
    std::string_view signature;
    std::size_t sizeAt, nameLengthAt, nameAt;
  } headers[] = {{"PK\x03\x04", 22, 26, 30}, {"PK\x01\x02", 24, 28, 46}};
  for (const auto& header : headers) {
    for (std::size_t at = bytes.find(header.signature); at != std::string::npos;
         at = bytes.find(header.signature, at + 4)) {
      if (bytes.compare(at + header.nameAt, u16(at + header.nameLengthAt), part) != 0) continue;
      for (std::size_t i = 0; i < 4; ++i) bytes[at + header.sizeAt + i] = char(size >> (8 * i));
    }
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The parts of a workbook of `sheets` (name, the <sheetData> rows' XML).
Parts Workbook(const std::vector<std::pair<std::string, std::string>>& sheets) {
  const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  std::string book = "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel + "\"><sheets>";
  std::string rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  Parts parts;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    book += "<sheet name=\"" + sheets[i].first + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    rels +=
        "<Relationship Id=\"rId" + n + "\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
    parts.emplace_back("xl/worksheets/sheet" + n + ".xml",
                       "<worksheet xmlns=\"" + main + "\"><sheetData>" + sheets[i].second + "</sheetData></worksheet>");
  }
  parts.emplace_back("xl/workbook.xml", book + "</sheets></workbook>");
  parts.emplace_back("xl/_rels/workbook.xml.rels", rels + "</Relationships>");
  return parts;
}

// The sample to a workbook and back, and the sample with an empty text
// (which a workbook holds as a text cell too): built, each is the catalogue
// it was as diff compares them, and its source is the same bytes as the
// import of its CSV tables.
TEST(ToolXlsxImportTest, CatalogueThroughTheWorkbookIsTheCatalogue) {
  const ScratchDirectory work;
  nlohmann::json emptyText = nlohmann::json::parse(ReadAll(kSampleSource));
  emptyText["properties"][0]["description"] = "";
  std::ofstream(work / "empty-text.json") << emptyText.dump(2);
  for (const std::string& catalog : {kSampleCatalog, (work / "empty-text.json").string()}) {
    SCOPED_TRACE(catalog);
    const std::string book = (work / "catalog.xlsx").string(), fromXlsx = (work / "from-xlsx.json").string();
    ASSERT_EQ(RunTool({"export", "--to", "xlsx", catalog, "-o", book}).status, 0);
    const ToolRun imported = RunTool({"import", "--from", "xlsx", book, "-o", fromXlsx});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "imported " + fromXlsx + " from " + book + ": 4 disciplines, 101 properties\n");
    const ToolRun diff = RunTool({"diff", catalog, fromXlsx});
    EXPECT_EQ(diff.status, 0) << diff.out << diff.err;

    std::filesystem::remove_all(work / "tables");
    ASSERT_EQ(RunTool({"export", "--to", "csv", catalog, "-o", (work / "tables").string()}).status, 0);
    ASSERT_EQ(RunTool({"import", "--from", "csv", (work / "tables").string(), "-o", (work / "from-csv.json").string()})
                  .status,
              0);
    EXPECT_EQ(ReadAll(work / "from-xlsx.json"), ReadAll(work / "from-csv.json"));
  }
}

TEST(ToolXlsxImportTest, RefusesDamagedAndHostileWorkbooks) {
  const ScratchDirectory work;
  const std::string header =
      "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>code</t></is></c>"
      "<c r=\"B1\" t=\"inlineStr\"><is><t>name</t></is></c></row>";
  Parts doctype = Workbook({});
  doctype.back().second = "<!DOCTYPE r [<!ENTITY e \"x\">]><Relationships/>";
  // A shared text of a mebibyte named by 257 cells: 257 MiB from a few kilobytes.
  Parts sharedBomb = Workbook({{"disciplines", "<row>" + [] {
                                  std::string cells;
                                  for (int i = 0; i < 257; ++i) cells += "<c t=\"s\"><v>0</v></c>";
                                  return cells;
                                }() + "</row>"}});
  sharedBomb.emplace_back("xl/sharedStrings.xml",
                          "<sst><si><t>" + std::string(std::size_t{1} << 20, 'x') + "</t></si></sst>");
  std::string manyElements;
  for (int i = 0; i < 400000; ++i) manyElements += "<x/>";
  std::vector<std::pair<std::string, std::string>> misnamed;
  for (int i = 1; i <= 20; ++i) misnamed.emplace_back("s" + std::to_string(i), "");
  const struct {
    std::string name;
    Parts parts;  // none: a text file
    std::string message;
    std::optional<std::pair<std::string, std::uint32_t>> recorded = {};  // a part's size recorded otherwise
  } cases[] = {
      {"text", {}, "not an XLSX workbook (it is no zip archive)"},
      {"no-workbook", {{"a.txt", "a"}}, "not an XLSX workbook (it has no xl/workbook.xml)"},
      {"no-sheets", Workbook({}), "the workbook has no sheet \"disciplines\" (it has none)"},
      {"missing-sheet", Workbook({{"disciplines", header}}),
       "the workbook has no sheet \"categories\" (its sheets are \"disciplines\")"},
      {"many-sheets", Workbook(misnamed),
       "(its sheets are \"s1\", \"s2\", \"s3\", \"s4\", \"s5\", \"s6\", \"s7\", \"s8\", \"s9\", \"s10\", "
       "\"s11\", \"s12\", ... (20 sheets in all))"},
      {"doctype", doctype, "part xl/_rels/workbook.xml.rels, line 1: a document type declaration"},
      {"empty-code",
       Workbook({{"disciplines", header + "<row r=\"7\"><c r=\"B7\" t=\"inlineStr\"><is><t>HVAC</t></is></c></row>"}}),
       "disciplines!A7: must not be empty"},
      {"bad-reference", Workbook({{"disciplines", "<row r=\"1\"><c r=\"A2\"/></row>"}}),
       "not a cell reference of row 1: \"A2\""},
      {"huge-part",
       {{"xl/workbook.xml", std::string((std::size_t{256} << 20) + 1, ' ')}},
       "part xl/workbook.xml: inflates to 268435457 bytes, more than the 256 MiB a part may hold"},
      // Zip bombs: the record lies, or the cells name one long text many times.
      {"recorded-huge", Workbook({}), "part xl/workbook.xml: inflates to 2147483648 bytes, more than the 256 MiB",
       std::pair{std::string("xl/workbook.xml"), 0x80000000u}},
      {"recorded-zip64", Workbook({}), "not an XLSX workbook (it is no zip archive)",
       std::pair{std::string("xl/workbook.xml"), 0xFFFFFFFFu}},
      {"inflates-past-record", Workbook({}), "part xl/workbook.xml: damaged: it does not inflate to the size recorded",
       std::pair{std::string("xl/workbook.xml"), 4u}},
      {"shared-text-bomb", sharedBomb,
       "disciplines!IW1: the cells' shared texts come to more than the 256 MiB a part may hold"},
      // Many small elements inside one row, held until it ends.
      {"many-elements", Workbook({{"disciplines", "<row>" + manyElements + "</row>"}}),
       "part xl/worksheets/sheet1.xml, line 1: more than 64 MiB of XML elements held at once"},
      {"row-past-last", Workbook({{"disciplines", header + "<row r=\"1048576\"/><row/>"}}),
       "disciplines, line 1: a row past the last"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path book = work / (c.name + ".xlsx");
    if (c.parts.empty()) {
      std::ofstream(book) << "code,name\n";
    } else {
      WriteZip(book, c.parts);
      if (c.recorded) RecordSize(book, c.recorded->first, c.recorded->second);
    }
    const std::filesystem::path out = work / (c.name + ".json");
    const ToolRun run = RunTool({"import", "--from", "xlsx", book.string(), "-o", out.string()});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

}  // namespace
}  // namespace pevo::catalog::test
