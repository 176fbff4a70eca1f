// export --to ids and import --from ids run as a process: the sample's IDS
// file, and a catalogue of hostile texts, valid against the IDS schema; the
// round trip keeps the categories, the properties and their value lists;
// options that belong to another format are usage errors.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

// The validator's output; empty when every file is valid.
void ExpectValid([[maybe_unused]] const std::filesystem::path& file) {
#ifdef _WIN32
  GTEST_SKIP() << "the schema check runs on the build machine's Python";
#else
  const std::string command =
      std::string("/usr/bin/python3 '") + PEVO_IDS_VALIDATOR + "' '" + PEVO_IDS_SCHEMA + "' '" + file.string() + "'";
  EXPECT_EQ(RunShellCommand(command), 0) << command;
#endif
}

TEST(ToolIdsTest, SampleExportIsValidAndTheSameFromSourceAndDirectory) {
  const ScratchDirectory work;
  const ToolRun fromSource =
      RunTool({"export", "--to", "ids", kSampleSource, "-o", (work / "a.ids").string(), "--title", "Sample"});
  ASSERT_EQ(fromSource.status, 0) << fromSource.err;
  EXPECT_EQ(fromSource.out, "exported " + kSampleSource + " to " + (work / "a.ids").string() +
                                ": 237 specifications, 1872 property requirements\n");
  const ToolRun fromDirectory =
      RunTool({"export", "--to", "ids", kSampleCatalog, "-o", (work / "b.ids").string(), "--title", "Sample"});
  ASSERT_EQ(fromDirectory.status, 0) << fromDirectory.err;
  EXPECT_EQ(ReadAll(work / "a.ids"), ReadAll(work / "b.ids"));
  ExpectValid(work / "a.ids");
}

TEST(ToolIdsTest, OptionsShowAndHostileTextsStayValid) {
  const ScratchDirectory work;
  std::ofstream(work / "sets.json") << R"({"groups": {"Dimensions": "Pset_Dimensions"}, "otherwise": "Acme_Set"})";
#ifdef _WIN32
  // cmd, which starts the tool there, cannot be handed a double quote inside
  // a quoted argument; the catalogue's own texts carry one.
  const std::string title = "<&'>]]>", titleInXml = "&lt;&amp;'&gt;]]&gt;";
#else
  const std::string title = "<&\"'>]]>", titleInXml = "&lt;&amp;\"'&gt;]]&gt;";
#endif
  const ToolRun exported =
      RunTool({"export", "--to", "ids", PEVO_SITE_HOSTILE_SOURCE, "-o", (work / "hostile.ids").string(), "--title",
               title, "--classification-system", "https://example.org/uri?a=1&b=2", "--ifc-version", "IFC4X3_ADD2",
               "--property-sets", (work / "sets.json").string()});
  ASSERT_EQ(exported.status, 0) << exported.err;
  const std::string xml = ReadAll(work / "hostile.ids");
  EXPECT_NE(xml.find("<ids:title>" + titleInXml + "</ids:title>"), std::string::npos);
  EXPECT_NE(xml.find("https://example.org/uri?a=1&amp;b=2"), std::string::npos);
  EXPECT_NE(xml.find("ifcVersion=\"IFC4X3_ADD2\""), std::string::npos);
  EXPECT_NE(xml.find("Acme_Set"), std::string::npos);
  ExpectValid(work / "hostile.ids");
}

TEST(ToolIdsTest, RoundTripKeepsCategoriesPropertiesAndValueLists) {
  const ScratchDirectory work;
  const std::string ids = (work / "sample.ids").string();
  ASSERT_EQ(RunTool({"export", "--to", "ids", kSampleCatalog, "-o", ids}).status, 0);
  const ToolRun imported = RunTool({"import", "--from", "ids", ids, "-o", (work / "imported.json").string(), "--report",
                                    (work / "report.txt").string()});
  if (imported.status != 0 && imported.err.find("no IDS import") != std::string::npos)
    GTEST_SKIP() << "built without expat";
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.out,
            "imported " + (work / "imported.json").string() + " from " + ids + ": 4 disciplines, 101 properties\n");
  EXPECT_EQ(ReadAll(work / "report.txt"), "");
  ASSERT_EQ(RunTool({"build", (work / "imported.json").string(), "-o", (work / "built").string()}).status, 0);
  const ToolRun diff = RunTool({"diff", kSampleCatalog, (work / "built").string(), "--json"});
  ASSERT_EQ(diff.status, 1) << diff.err;
  // Every category and property is there again, matched by its code path
  // and key; what differs is what IDS has no field for (docs/interchange.md).
  // Values no category allows are not in the file: the rest are numbered
  // again from 1, so a text may stand under another number.
  std::size_t valuesRemoved = 0;
  const nlohmann::json changes = nlohmann::json::parse(diff.out)["changes"];
  for (const auto& change : changes) {
    const std::string what = change["what"];
    const std::string kind = change["kind"];
    EXPECT_FALSE((what == "category" || what == "property" || what == "discipline") && kind != "changed")
        << change.dump();
    if (what == "value" && kind == "removed") ++valuesRemoved;
  }
  EXPECT_EQ(valuesRemoved, 12u);
}

TEST(ToolIdsTest, UsageErrorsAndRefusals) {
  const ScratchDirectory work;
  const auto status = [](const std::vector<std::string>& arguments) { return RunTool(arguments).status; };
  EXPECT_EQ(status({"export", "--to", "ids", kSampleCatalog}), 2);
  EXPECT_EQ(status({"export", "--to", "csv", kSampleCatalog, "-o", (work / "t").string(), "--title", "x"}), 2);
  EXPECT_EQ(status({"export", "--to", "ids", kSampleCatalog, "-o", (work / "x.ids").string(), "--ifc-version", "IFC5"}),
            2);
  const ToolRun unknown =
      RunTool({"export", "--to", "ids", kSampleCatalog, "-o", (work / "x.ids").string(), "--category", "HVAC/NONE"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.err.find("no category has the code path HVAC/NONE"), std::string::npos) << unknown.err;
  EXPECT_FALSE(std::filesystem::exists(work / "x.ids"));
  std::ofstream(work / "bad.ids") << "<ids";
  const ToolRun refused =
      RunTool({"import", "--from", "ids", (work / "bad.ids").string(), "-o", (work / "out.json").string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_FALSE(std::filesystem::exists(work / "out.json"));
  EXPECT_EQ(status({"import", "--from", "ids", (work / "none.ids").string()}), 2);
}

}  // namespace
}  // namespace pevo::catalog::test
