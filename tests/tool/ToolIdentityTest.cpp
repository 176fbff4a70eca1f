// Identities that survive a move, as a user meets them: diff reports a
// category that moved or got a new code with the edits inside it and warns
// of the ids that hosts lose, lint --against warns alike, and pin-ids keeps
// the old ids in the source, touching nothing else of its text.
//
// data/identity: old.json, and new.json, where HVAC/AIR/DUCT (found by its
// standard code) moved under HVAC/AHU, HVAC/AIR/TERM (found by its mapped
// name) became OUTLET, HVAC/AHU/FAN was renamed, and a category below each
// was edited. No category has an explicit id.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/FileText.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/tool/ToolRunner.h"

namespace pevo::catalog::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using pevo::test::ReadAll;
using pevo::test::WriteAll;
using pevo::test::ScratchDirectory;

const fs::path kData = fs::path(PEVO_TOOL_TEST_DATA) / "identity";

// The ids derived from the old code paths.
const std::string kTermId = "77e927a0-b475-5936-8670-58e3e980bd2b";
const std::string kGrilleId = "419b3cfe-d032-53b0-bf65-1c8fcc37773e";
const std::string kDuctId = "fa5b5644-9a81-5e8c-8630-d0c9857d397b";
const std::string kRoundId = "ee4f8fe6-932a-5a70-b137-20941b16994b";

class ToolIdentity : public ::testing::Test {
protected:
  void SetUp() override {
    fs::copy_file(kData / "old.json", m_work / "old.json");
    fs::copy_file(kData / "new.json", m_work / "new.json");
  }

  ToolRun Run(const std::string& arguments) const { return RunToolLine(arguments, m_work.path()); }

  ScratchDirectory m_work;
};

TEST_F(ToolIdentity, DiffReportsTheMoveTheNewCodeAndTheEditsInsideThem) {
  const ToolRun run = Run("diff old.json new.json");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out,
            "old.json → new.json: 10 differences (0 added, 0 removed, 8 changed, 1 moved, 1 recoded)\n"
            "            added  removed  changed  moved  recoded\n"
            "  category  0      0        8        1      1\n"
            "\n"
            "recoded category HVAC/AIR/OUTLET code: \"TERM\" → \"OUTLET\"\n"
            "changed category HVAC/AIR/OUTLET id: \"" +
                kTermId +
                "\" → \"4c7de79b-21da-5ff1-ab9e-af05dc0efe49\"\n"
                "changed category HVAC/AIR/OUTLET/GRILLE id: \"" +
                kGrilleId +
                "\" → \"a5959dab-f94c-5de4-8907-17c194165892\"\n"
                "changed category HVAC/AIR/OUTLET/GRILLE name: \"Grille\" → \"Grilles\"\n"
                "changed category HVAC/AHU/FAN name: \"Fan\" → \"Fans\"\n"
                "changed category HVAC/AHU/FAN/AXIAL name: \"Axial fan\" → \"Axial fans\"\n"
                "moved category HVAC/AHU/DUCT parent: \"HVAC/AIR\" → \"HVAC/AHU\"\n"
                "changed category HVAC/AHU/DUCT id: \"" +
                kDuctId +
                "\" → \"db87e986-95bb-527d-bdbf-aa632dc19c12\"\n"
                "changed category HVAC/AHU/DUCT/ROUND id: \"" +
                kRoundId +
                "\" → \"237c27da-ad85-582d-9122-cf18025f0b96\"\n"
                "changed category HVAC/AHU/DUCT/ROUND name: \"Round duct\" → \"Round ducts\"\n");
  // The renamed FAN keeps its id: only the moved and recoded sub-trees warn.
  const auto warning = [](const std::string& path, const std::string& oldPath, const std::string& id) {
    return "pevo-catalog: warning: category " + path + " (" + oldPath +
           " in old.json) has a new id, derived from its code path: hosts that stored \"" + id + "\" lose it\n";
  };
  EXPECT_EQ(run.err, warning("HVAC/AIR/OUTLET", "HVAC/AIR/TERM", kTermId) +
                         warning("HVAC/AIR/OUTLET/GRILLE", "HVAC/AIR/TERM/GRILLE", kGrilleId) +
                         warning("HVAC/AHU/DUCT", "HVAC/AIR/DUCT", kDuctId) +
                         warning("HVAC/AHU/DUCT/ROUND", "HVAC/AIR/DUCT/ROUND", kRoundId) +
                         "keep the old ids with `pevo-catalog pin-ids new.json --from old.json`, or give the "
                         "categories an explicit \"id\"\n");

  const ToolRun asJson = Run("diff old.json new.json --json");
  const json report = json::parse(asJson.out);
  EXPECT_EQ(report["summary"], (json{{"added", 0}, {"removed", 0}, {"changed", 8}, {"moved", 1}, {"recoded", 1}}));
  EXPECT_EQ(report["changes"][6]["kind"], "moved");
  EXPECT_EQ(report["changes"][6]["field"], "parent");
  EXPECT_EQ(report["changes"][0]["kind"], "recoded");
  ASSERT_EQ(report["lostIds"].size(), 4u);
  EXPECT_EQ(report["lostIds"][2], (json{{"path", "HVAC/AHU/DUCT"},
                                        {"oldPath", "HVAC/AIR/DUCT"},
                                        {"oldId", kDuctId},
                                        {"newId", "db87e986-95bb-527d-bdbf-aa632dc19c12"}}));

  // Against a directory the ids are judged alike: derived from the path.
  ASSERT_EQ(Run("build new.json -o new").status, 0);
  const ToolRun againstBuilt = Run("diff old.json new");
  EXPECT_EQ(againstBuilt.out.substr(againstBuilt.out.find('\n')), run.out.substr(run.out.find('\n')));
  EXPECT_TRUE(
      againstBuilt.err.ends_with("keep the old ids with `pevo-catalog pin-ids SOURCE --from old.json`, or "
                                 "give the categories an explicit \"id\"\n"))
      << againstBuilt.err;
}

// The site's changes page tells the move and the new code in diff's words.
TEST_F(ToolIdentity, SiteTellsTheMoveAndTheNewCodeAsDiffDoes) {
  ASSERT_EQ(Run("build old.json -o old").status, 0);
  ASSERT_EQ(Run("build new.json -o new").status, 0);
  const ToolRun site = Run("site new -o site --compare old");
  ASSERT_EQ(site.status, 0) << site.err;
  const std::string changes = ReadAll(m_work / "site" / "changes.html");
  for (const std::string line : {"moved parent: &quot;HVAC/AIR&quot; → &quot;HVAC/AHU&quot;",
                                 "recoded code: &quot;TERM&quot; → &quot;OUTLET&quot;",
                                 "changed name: &quot;Round duct&quot; → &quot;Round ducts&quot;"})
    EXPECT_NE(changes.find("<li>" + line + "</li>"), std::string::npos) << line << "\n" << changes;
}

TEST_F(ToolIdentity, LintAgainstAnOlderCatalogueWarnsAtEachCategoryThatLosesItsId) {
  ASSERT_EQ(Run("build old.json -o old").status, 0);
  for (const std::string old : {"old.json", "old"}) {
    const ToolRun run = Run("lint new.json --against " + old);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("new.json:12:13: warning: category HVAC/AIR/OUTLET (HVAC/AIR/TERM in " + old +
                                    ") has a new id, derived from its code path: hosts that stored \"" + kTermId +
                                    "\" lose it; keep the old ids with `pevo-catalog pin-ids new.json --from " + old +
                                    "`, or give the categories an explicit \"id\" [HVAC/AIR/OUTLET]"))
        << run.out;
    EXPECT_TRUE(run.out.ends_with("new.json: 0 errors, 4 warnings\n")) << run.out;
  }
  EXPECT_EQ(Run("lint new.json --against old.json --strict").status, 1);
  EXPECT_EQ(Run("lint new.json --against new.json").out, "new.json: no problems\n");
  EXPECT_EQ(Run("lint new.json --against missing.json").status, 2);
  EXPECT_EQ(Run("lint - --against - < new.json").status, 2);
}

TEST_F(ToolIdentity, PinIdsKeepsTheOldIdsAcrossTheMoveAndTheRestOfTheText) {
  const ToolRun run = Run("pin-ids new.json --from old.json");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "pinned HVAC/AIR/OUTLET \"" + kTermId + "\" (was HVAC/AIR/TERM)\n" +
                         "pinned HVAC/AIR/OUTLET/GRILLE \"" + kGrilleId + "\" (was HVAC/AIR/TERM/GRILLE)\n" +
                         "pinned HVAC/AHU/DUCT \"" + kDuctId + "\" (was HVAC/AIR/DUCT)\n" +
                         "pinned HVAC/AHU/DUCT/ROUND \"" + kRoundId + "\" (was HVAC/AIR/DUCT/ROUND)\n" +
                         "new.json: 4 ids pinned from old.json\n");
  const std::string pinned = ReadAll(m_work / "new.json");
  // Each inserted after the object's first member, written as that member
  // is: on a line of its own, or on the object's line without spaces.
  EXPECT_NE(pinned.find("              \"code\": \"DUCT\",\n              \"id\": \"" + kDuctId + "\",\n"),
            std::string::npos)
      << pinned;
  EXPECT_NE(pinned.find("{\"code\":\"ROUND\",\"id\":\"" + kRoundId + "\",\"name\":\"Round ducts\"}"),
            std::string::npos)
      << pinned;
  // Byte for byte the same without them.
  EXPECT_EQ(std::regex_replace(pinned, std::regex(R"re("id":\s*"[^"]*",\s*)re"), ""), ReadAll(kData / "new.json"));

  // Built, the moved category keeps its old id, and diff finds it by id.
  ASSERT_EQ(Run("build new.json -o pinned").status, 0);
  const ToolRun duct = Run("--catalog pinned category --path HVAC/AHU/DUCT --json");
  ASSERT_EQ(duct.status, 0) << duct.err;
  EXPECT_EQ(json::parse(duct.out)["category"]["id"], kDuctId);
  const ToolRun diff = Run("diff old.json new.json");
  EXPECT_EQ(diff.err, "");
  EXPECT_NE(diff.out.find("changed category HVAC/AHU/DUCT parent: \"HVAC/AIR\" → \"HVAC/AHU\"\n"), std::string::npos)
      << diff.out;

  // Once pinned, nothing is left to pin; --all writes the unchanged ids too.
  EXPECT_EQ(Run("pin-ids new.json --from old.json").out,
            "new.json: no ids to pin from old.json; nothing was written\n");
  const ToolRun all = Run("pin-ids new.json --from old.json --all -o all.json");
  EXPECT_EQ(all.status, 0) << all.err;
  EXPECT_TRUE(all.out.ends_with("all.json: 4 ids pinned from old.json\n")) << all.out;  // AIR, AHU, FAN, AXIAL
  EXPECT_EQ(ReadAll(m_work / "new.json"), pinned);
}

TEST_F(ToolIdentity, PinIdsRefusesWhatItCannotPinAndWritesNothing) {
  std::string broken = ReadAll(m_work / "new.json");
  broken.replace(broken.find("\"name\": \"Fans\""), 6, "\"nmae\"");
  WriteAll(m_work / "broken.json", broken);
  WriteAll(m_work / "records.json", R"({"format": "pevo-catalog/1", "stores": {}})");
  const struct {
    std::string arguments;
    int status;
    std::string err;
  } cases[] = {
      {"pin-ids broken.json --from old.json", 1, "pevo-catalog: broken.json: "},
      {"pin-ids records.json --from old.json", 1, "pevo-catalog: records.json: not an authoring source"},
      {"pin-ids missing.json --from old.json", 2, "pevo-catalog: no source document at missing.json"},
      {"pin-ids new.json --from missing.json", 2, "pevo-catalog: no catalogue directory or source document at"},
      {"pin-ids - --from old.json < new.json", 2, "pevo-catalog: pin-ids: SOURCE is a file"},
      {"pin-ids new.json", 2, ""},
  };
  for (const auto& c : cases) {
    const ToolRun run = Run(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.err;
    EXPECT_TRUE(run.err.starts_with(c.err)) << c.arguments << "\n" << run.err;
  }
  EXPECT_EQ(ReadAll(m_work / "broken.json"), broken);
  EXPECT_EQ(ReadAll(m_work / "new.json"), ReadAll(kData / "new.json"));
}

}  // namespace
}  // namespace pevo::catalog::test
