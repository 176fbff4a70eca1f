// import and export run as a process: the sample carried to a bSDD
// dictionary and back compares equal to it, refused input writes nothing,
// and usage errors say what is missing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/FileText.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/tool/ToolRunner.h"

namespace pevo::catalog::test {
namespace {

using pevo::test::ReadAll;
using pevo::test::ScratchDirectory;

// Both forms of the same sample: the authoring source, and the directory built from it that the
// tests compare against with diff.
const std::string kSampleSource = PEVO_SAMPLE_SOURCE;
const std::string kSampleCatalog = PEVO_SAMPLE_CATALOG;
// The macro must expand to a string literal, since the path is joined to it by literal
// concatenation.
const std::string kDictionary = PEVO_TOOL_TEST_DATA "/bsdd/dictionary.json";

// Export, import and build, from the sample's source and from its built
// directory: the catalogue built is the sample, as diff compares them, and
// the plain export loses as many fields as its summary says.
TEST(ToolInterchangeTest, SampleExportedAndImportedIsTheSample) {
  // All three steps write to fixed names in this directory, so each round trip replaces the files
  // of the one before, and a diff must run before the next call.
  const ScratchDirectory work;
  const std::string dictionary = (work / "dictionary.json").string();
  const std::string source = (work / "imported.json").string();
  const std::string built = (work / "built").string();
  // Runs export, import and build in that order, each reading what the last one wrote, and returns
  // the export's summary for the caller to check. The checks inside are EXPECT, not ASSERT: a
  // failed ASSERT returns without a value, which does not compile in a lambda that returns a
  // string.
  const auto roundTrip = [&](const std::string& from, const std::vector<std::string>& options) {
    std::vector<std::string> arguments{
        "export", "--to", "bsdd", from, "-o", dictionary, "--organization", "example", "--dictionary-code", "mep"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const ToolRun exported = RunTool(arguments);
    EXPECT_EQ(exported.status, 0) << exported.err;
    const ToolRun imported = RunTool({"import", "--from", "bsdd", dictionary, "-o", source});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(RunTool({"build", source, "-o", built, "--allow-empty"}).status, 0);
    return exported.out;
  };
  // The source and the built directory must export to the same counts, and what comes back is
  // compared with the built sample in both cases.
  for (const std::string& from : {kSampleSource, kSampleCatalog}) {
    EXPECT_EQ(roundTrip(from, {"--lossless"}),
              "exported " + from + " to " + dictionary + ": 281 classes, 101 properties\n");
    const ToolRun diff = RunTool({"diff", kSampleCatalog, built});
    EXPECT_EQ(diff.status, 0) << diff.out << diff.err;
  }
  // Without --lossless the counts of classes and properties stay the same, but 949 fields are
  // dropped. The same number stands in the diff below, so an edit of the sample that changes one
  // must change both.
  EXPECT_EQ(roundTrip(kSampleCatalog, {}), "exported " + kSampleCatalog + " to " + dictionary +
                                               ": 281 classes, 101 properties; 949 fields not carried (give "
                                               "--lossless to carry them, --report FILE to list them)\n");
  // Reads the directory left by the plain round trip just above. Status 1 means that differences
  // were found, where the lossless trips gave 0.
  const ToolRun diff = RunTool({"diff", kSampleCatalog, built});
  EXPECT_EQ(diff.status, 1);
  EXPECT_TRUE(diff.out.starts_with(kSampleCatalog + " → " + built + ": 949 differences")) << diff.out;
}

// A dictionary with a byte-order mark at its start, its end or both (some
// tools append one) imports as the same dictionary without, with a warning
// for each mark skipped.
TEST(ToolInterchangeTest, ByteOrderMarksAreSkippedWithAWarning) {
  const ScratchDirectory work;
  const std::string plain = (work / "plain.json").string();
  // The import of the unmarked dictionary is the reference that each marked one is compared with,
  // so the test stops here if it fails.
  ASSERT_EQ(RunTool({"import", "--from", "bsdd", kDictionary, "-o", plain}).status, 0);
  // The three bytes that encode U+FEFF in UTF-8.
  const std::string mark = "\xEF\xBB\xBF";
  // The end mark is tried both before and after a newline, so neither order of mark and trailing
  // newline may keep it from being found.
  const struct {
    std::string before, after;
    std::vector<std::string> warned;
  } cases[] = {
      {mark, "", {"start"}},
      {"", mark + "\n", {"end"}},
      {mark, "\n" + mark, {"start", "end"}},
  };
  for (const auto& c : cases) {
    const std::filesystem::path marked = work / "marked.json";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the tool reads it. Binary mode keeps the mark and the newlines as they are.
    std::ofstream(marked, std::ios::binary) << c.before << ReadAll(kDictionary) << c.after;
    const std::string imported = (work / "imported.json").string();
    const ToolRun run = RunTool({"import", "--from", "bsdd", marked.string(), "-o", imported});
    ASSERT_EQ(run.status, 0) << run.err;
    // One line for each mark, the start before the end. The whole of stderr is compared, so an
    // extra warning fails as well as a missing one.
    std::string expected;
    for (const std::string& where : c.warned)
      expected += "pevo-catalog: warning: " + marked.string() + ": a byte-order mark at its " + where + " was skipped\n";
    EXPECT_EQ(run.err, expected);
    // Byte for byte the same output, so nothing of the mark or of the input's file name may reach
    // the imported source.
    EXPECT_EQ(ReadAll(imported), ReadAll(plain)) << c.warned.size();
  }
}

// The spreadsheet forms through the same commands: CSV tables and back, and
// a workbook (a zip archive) where the build has them.
TEST(ToolInterchangeTest, SampleThroughCsvTablesIsTheSample) {
  const ScratchDirectory work;
  // For CSV, -o names a directory that receives the tables, and the import below takes that
  // directory, not a file.
  const ToolRun tables = RunTool({"export", "--to", "csv", kSampleCatalog, "-o", (work / "tables").string()});
  ASSERT_EQ(tables.status, 0) << tables.err;
  EXPECT_EQ(tables.out,
            "exported " + kSampleCatalog + " to " + (work / "tables").string() + ": 277 categories, 101 properties\n");
  const ToolRun imported =
      RunTool({"import", "--from", "csv", (work / "tables").string(), "-o", (work / "imported.json").string()});
  ASSERT_EQ(imported.status, 0) << imported.err;
  ASSERT_EQ(RunTool({"build", (work / "imported.json").string(), "-o", (work / "built").string()}).status, 0);
  // Status 0 without any --lossless option: unlike the plain bSDD export, the tables carry
  // everything that diff compares.
  const ToolRun diff = RunTool({"diff", kSampleCatalog, (work / "built").string()});
  EXPECT_EQ(diff.status, 0) << diff.out << diff.err;
}

#if defined(PEVO_TOOL_HAS_XLSX)
TEST(ToolInterchangeTest, WorkbookIsWritten) {
  const ScratchDirectory work;
  const ToolRun workbook = RunTool({"export", "--to", "xlsx", kSampleSource, "-o", (work / "catalog.xlsx").string()});
  ASSERT_EQ(workbook.status, 0) << workbook.err;
  // A zip archive begins with the letters PK. Only that signature is checked, not the sheets
  // inside.
  EXPECT_TRUE(ReadAll(work / "catalog.xlsx").starts_with("PK"));
}
#endif

TEST(ToolInterchangeTest, ReportsListWhatWasNotCarried) {
  const ScratchDirectory work;
  // Copied next to the output so that the command line and the expected messages can use short
  // relative names.
  std::filesystem::copy_file(kSampleSource, work / "catalog.json");
  // With no -o the dictionary goes to stdout, so the summary must go to stderr to keep the
  // redirected JSON whole. That is why the checks below read err, where the round trip read out.
  const ToolRun plain = RunToolLine(
      "export --to bsdd catalog.json --organization example --dictionary-code mep --report dropped.txt > "
      "dictionary.json",
      work.path());
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_TRUE(plain.err.starts_with("exported catalog.json to <stdout>: 281 classes, 101 properties; ")) << plain.err;
  EXPECT_NE(plain.err.find(" fields not carried (listed in dropped.txt)"), std::string::npos) << plain.err;
  EXPECT_NE(ReadAll(work / "dropped.txt").find("category HVAC/AIR/DUCT/RECT: computeSpecification not carried\n"),
            std::string::npos);

  // Here both ends are streams: "-" reads stdin, and the source is written to stdout. Parsing all
  // of out as JSON shows that no summary is mixed into it.
  const ToolRun imported = RunToolLine("import --from bsdd - --report kept.txt < " + kDictionary, work.path());
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(nlohmann::json::parse(imported.out)["format"], "pevo-catalog-authoring/1");
  EXPECT_EQ(imported.err,
            "imported <stdout> from <stdin>: 1 discipline, 5 properties; 16 fields not kept (listed in "
            "kept.txt)\n");
  // Indexes count from zero, so this is the second class of the dictionary.
  EXPECT_NE(ReadAll(work / "kept.txt").find("Classes[1].Synonyms: not kept\n"), std::string::npos);
}

TEST(ToolInterchangeTest, RefusedInputWritesNothing) {
  const ScratchDirectory work;
  // One refusal for each stage: a parent code Z that neither A nor B has, a member given twice,
  // and text that does not parse. The last message stops before the parser's own words.
  const struct {
    std::string dictionary;
    std::string message;
  } refusals[] = {
      {R"({"Classes": [{"Code": "A", "Name": "a"}, {"Code": "B", "Name": "b", "ParentClassCode": "Z"}]})",
       "pevo-catalog: bad.json: Classes[1].ParentClassCode: no class has code \"Z\"\n"},
      {R"({"Classes": [], "Classes": []})", "pevo-catalog: bad.json: Classes: duplicate member\n"},
      {"{", "pevo-catalog: bad.json: not JSON: "},
  };
  // The cases share one directory, so a file wrongly written by one of them would also fail the
  // cases after it.
  for (const auto& refusal : refusals) {
    { std::ofstream(work / "bad.json", std::ios::binary) << refusal.dictionary; }
    // Both an output and a report are asked for, so that a report written before the input is
    // refused would be noticed. The inner block above has closed bad.json by now.
    const ToolRun run = RunToolLine("import --from bsdd bad.json -o out.json --report report.txt", work.path());
    // Bad content gives status 1; the usage errors in the next test give 2.
    EXPECT_EQ(run.status, 1) << refusal.dictionary;
    EXPECT_TRUE(run.err.starts_with(refusal.message)) << run.err;
    EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(work / "out.json"));
    EXPECT_FALSE(std::filesystem::exists(work / "report.txt"));
  }
}

TEST(ToolInterchangeTest, UsageErrorsNameWhatIsMissing) {
  const ScratchDirectory work;
  // Messages are matched from their start. Those ending in a newline fix the whole first line,
  // while the others stop before a path or further detail. A missing file counts as a usage error,
  // as does an option that belongs to another format.
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"import", "--from", "bsdd", (work / "missing.json").string()}, "pevo-catalog: no bSDD dictionary at "},
      {{"import", "--from", "bsdd", kDictionary, "--disciplines", (work / "missing.json").string()},
       "pevo-catalog: no discipline map at "},
      {{"import", "--from", "xml", kDictionary}, "--from: xml not in {bsdd,csv,xlsx,ids}"},
      {{"export", "--to", "bsdd", kSampleCatalog, "--organization", "example"},
       "pevo-catalog: export --to bsdd needs --organization and --dictionary-code\n"},
      {{"export", "--to", "bsdd", (work / "nothing").string(), "--organization", "o", "--dictionary-code", "c"},
       "pevo-catalog: no catalogue directory or source document at "},
      {{"export", "--to", "csv", kSampleCatalog}, "pevo-catalog: export --to csv needs -o DIR\n"},
      {{"export", "--to", "bsdd", kSampleCatalog, "--organization", "o", "--dictionary-code", "c",
        "--dictionary-version", "2.1.3.4"},
       "pevo-catalog: --dictionary-version 2.1.3.4: bSDD takes one to three numbers with dots between them"},
      {{"export", "--to", "bsdd", kSampleCatalog, "--organization", "o", "--dictionary-code", "c",
        "--dictionary-version", "v2"},
       "pevo-catalog: --dictionary-version v2: "},
      {{"export", "--to", "xlsx", kSampleCatalog, "-o", "x.xlsx", "--lossless"},
       "pevo-catalog: --lossless belongs to export --to bsdd\n"},
      {{"import", "--from", "csv", kSampleCatalog, "--report", "r.txt"},
       "pevo-catalog: --report belongs to import --from bsdd\n"},
      {{"import", "--from", "csv", kDictionary}, "pevo-catalog: no directory of CSV tables at "},
  };
  for (const auto& c : cases) {
    const ToolRun run = RunTool(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments[0];
    EXPECT_TRUE(run.err.starts_with(c.message)) << run.err;
    // Some of these commands have no -o and would write to stdout, so an empty out shows that no
    // partial document was sent there.
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

}  // namespace
}  // namespace pevo::catalog::test
