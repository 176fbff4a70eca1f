// What a person reads of a built catalogue names its items: diff's lines,
// search's hits, the site's pages and dump --authoring show properties by
// key or name and narrowed value lists by their texts, for the sample and
// for a catalogue built from its dump, and the dump builds back into the
// same records.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/FileText.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/tool/ToolRunner.h"

namespace pevo::catalog::test {
namespace {

using Json = nlohmann::ordered_json;
using pevo::test::ReadAll;
using pevo::test::ScratchDirectory;
namespace fs = std::filesystem;

const std::string kSampleCatalog = PEVO_SAMPLE_CATALOG;

const std::regex& Guid() {
  static const std::regex guid("[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}");
  return guid;
}

// The first GUID in `text` with what stands around it, or "" for none.
std::string GuidIn(const std::string& text) {
  std::smatch found;
  if (!std::regex_search(text, found, Guid())) return "";
  const auto at = static_cast<std::size_t>(found.position(0));
  return text.substr(at < 80 ? 0 : at - 80, 130);
}

void WriteAll(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Every page of the site at `site` holds no GUID but an item's id where
// the page shows it as data, labelled "Id".
void ExpectNoGuidOnPages(const fs::path& site) {
  static const std::regex labelledId("<dt>Id</dt><dd><code>[^<]*</code></dd>");
  std::size_t pages = 0;
  for (const auto& entry : fs::recursive_directory_iterator(site)) {
    if (entry.path().extension() != ".html" && entry.path().extension() != ".js") continue;
    ++pages;
    const std::string text = std::regex_replace(ReadAll(entry.path()), labelledId, "");
    EXPECT_EQ(GuidIn(text), "") << entry.path();
  }
  EXPECT_GT(pages, 100u);
}

// The tool run with `arguments`, expected to exit with `status`.
ToolRun Expecting(const std::vector<std::string>& arguments, int status = 0) {
  ToolRun run = RunTool(arguments);
  EXPECT_EQ(run.status, status) << arguments[0] << " " << arguments[1] << ": " << run.err;
  return run;
}

// The sample's source edited as an author would: a property renamed, a
// narrowed list narrowed further, a value's text changed, values reordered.
std::string EditedSample() {
  Json sample = Json::parse(ReadAll(PEVO_SAMPLE_SOURCE));
  for (Json& property : sample["properties"]) {
    if (property["key"] == "width") property["name"] = "Breadth";
    if (property["key"] == "material") {
      property["values"][4]["text"] = "Copper (annealed)";
      std::swap(property["values"][0], property["values"][1]);
    }
  }
  Json& rect = sample["disciplines"][0]["categories"][0]["categories"][0]["categories"][0];
  EXPECT_EQ(rect["code"], "RECT");
  for (Json& use : rect["properties"])
    if (use.is_object() && use["property"] == "material") use["allowed"] = Json::array({1, 4});
  return sample.dump(2);
}

TEST(ToolNames, BuiltCatalogueShowsNamesInDiffSiteAndDump) {
  ScratchDirectory work;
  const ToolRun dumped = Expecting({"dump", kSampleCatalog, "--authoring"});
  EXPECT_EQ(GuidIn(dumped.out), "");  // the sample's keys come back: its mapped names derive its ids
  WriteAll(work / "dump.json", dumped.out);
  Expecting({"build", (work / "dump.json").string(), "-o", (work / "rebuilt").string()});
  EXPECT_EQ(Expecting({"dump", (work / "rebuilt").string()}).out, Expecting({"dump", kSampleCatalog}).out);
  EXPECT_EQ(Expecting({"dump", (work / "rebuilt").string(), "--authoring"}).out, dumped.out);

  WriteAll(work / "edited.json", EditedSample());
  Expecting({"build", (work / "edited.json").string(), "-o", (work / "edited").string()});
  const ToolRun same = Expecting({"diff", kSampleCatalog, (work / "rebuilt").string()});
  EXPECT_NE(same.out.find("are the same catalogue"), std::string::npos) << same.out;
  for (const std::string& old : {kSampleCatalog, (work / "rebuilt").string()}) {
    const ToolRun diff = Expecting({"diff", old, (work / "edited").string()}, 1);
    EXPECT_EQ(GuidIn(diff.out), "") << diff.out;
    for (
        const char* line :
        {R"(changed property use HVAC/AIR/DUCT/RECT Material allowed: "Galvanised steel, Stainless steel 1.4301, Aluminium" → "Galvanised steel, Aluminium")",
         R"(changed property Breadth name: "Width" → "Breadth")",
         R"x(changed value Material 5 text: "Copper" → "Copper (annealed)")x",
         R"(valueOrder: "Galvanised steel, Stainless steel 1.4301, )"})
      EXPECT_NE(diff.out.find(line), std::string::npos) << line << "\n" << diff.out;
    // The JSON keeps the ids beside the names.
    const Json json = Json::parse(Expecting({"diff", old, (work / "edited").string(), "--json"}, 1).out);
    bool sawUse = false;
    for (const Json& change : json["changes"]) {
      if (change["what"] != "property use") continue;
      sawUse = true;
      EXPECT_EQ(change["memberName"], "Material");
      EXPECT_TRUE(std::regex_match(change["memberId"].get<std::string>(), Guid())) << change.dump();
      EXPECT_EQ(change["old"], "1, 2, 4");
      EXPECT_EQ(change["oldName"], "Galvanised steel, Stainless steel 1.4301, Aluminium");
    }
    EXPECT_TRUE(sawUse);
  }

  Expecting({"site", kSampleCatalog, "-o", (work / "sample-site").string()});
  Expecting({"site", (work / "edited").string(), "-o", (work / "compared").string(), "--compare",
             (work / "rebuilt").string()});
  ExpectNoGuidOnPages(work / "sample-site");
  ExpectNoGuidOnPages(work / "compared");
  const std::string changes = ReadAll(work / "compared" / "changes.html");
  EXPECT_NE(
      changes.find(
          "changed property use Material allowed: &quot;Galvanised steel, Stainless steel 1.4301, Aluminium&quot; "
          "→ &quot;Galvanised steel, Aluminium&quot;"),
      std::string::npos)
      << changes;
  const std::string list = ReadAll(work / "sample-site" / "properties.html");
  EXPECT_EQ(list.find("<th scope=\"col\">Key</th>"), std::string::npos);  // a built catalogue keeps no keys

  // Search's hits for a person: every word beginning, so every item.
  for (const std::string& catalog : {kSampleCatalog, (work / "rebuilt").string()}) {
    std::size_t lines = 0;
    for (const char* word :
         {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r",
          "s", "t", "u", "v", "w", "x", "y", "z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
      const ToolRun hits = RunTool({"search", word, "--in", catalog, "--limit", "0", "--no-cache"});
      EXPECT_EQ(GuidIn(hits.out), "") << catalog << ": search " << word;
      lines += static_cast<std::size_t>(std::count(hits.out.begin(), hits.out.end(), '\n'));
    }
    EXPECT_GT(lines, 1000u) << catalog;
  }
}

// Where no text derives a property's id, the dump gives it its name as key
// and keeps the id, labelled, beside it: it still builds the same records.
TEST(ToolNames, DumpKeysPropertiesByNameWhereNoTextDerivesTheirIds) {
  ScratchDirectory work;
  WriteAll(work / "source.json", R"({"format": "pevo-catalog-authoring/1",
    "disciplines": [{"code": "D", "name": "D", "categories": [
      {"code": "C", "properties": ["w", "m1", {"property": "m2", "allowed": [2]}, "P-NONAME"]}]}],
    "properties": [
      {"key": "w", "name": "Width", "mappedName": "width"},
      {"key": "m1", "name": "Material", "standardCode": "49-1", "parameterType": "ValueList",
       "values": [{"number": 1, "text": "Steel"}, {"number": 2, "text": "PVC"}]},
      {"key": "m2", "name": "Material", "standardCode": "49-2", "parameterType": "ValueList",
       "values": [{"number": 1, "text": "Steel"}, {"number": 2, "text": "PVC"}, {"number": 3, "text": "PVC"}]},
      {"id": "P-NONAME"}]})");
  Expecting({"build", (work / "source.json").string(), "-o", (work / "built").string()});
  const ToolRun dumped = Expecting({"dump", (work / "built").string(), "--authoring"});
  const Json document = Json::parse(dumped.out);
  std::vector<std::string> keys;
  for (const Json& property : document["properties"]) keys.push_back(property["key"]);
  EXPECT_EQ(keys, (std::vector<std::string>{"Width", "Material [49-1]", "Material [49-2]", "P-NONAME"}));
  EXPECT_EQ(
      document["disciplines"][0]["categories"][0]["properties"],
      Json::parse(R"(["Width", "Material [49-1]", {"property": "Material [49-2]", "allowed": [2]}, "P-NONAME"])"));
  // Ids stand only as the properties' "id" members.
  static const std::regex idMember("\"id\": \"[^\"]*\"");
  EXPECT_EQ(GuidIn(std::regex_replace(dumped.out, idMember, "")), "") << dumped.out;
  WriteAll(work / "dump.json", dumped.out);
  Expecting({"build", (work / "dump.json").string(), "-o", (work / "rebuilt").string()});
  EXPECT_EQ(Expecting({"dump", (work / "rebuilt").string()}).out, Expecting({"dump", (work / "built").string()}).out);

  // The site of the built catalogue narrows by texts, a repeated text with its number.
  Expecting({"site", (work / "built").string(), "-o", (work / "site").string()});
  bool sawNarrowed = false;
  for (const auto& entry : fs::directory_iterator(work / "site" / "properties"))
    sawNarrowed = sawNarrowed ||
                  ReadAll(entry.path()).find("<td data-label=\"Values offered\">PVC (2)</td>") != std::string::npos;
  EXPECT_TRUE(sawNarrowed);
}

}  // namespace
}  // namespace pevo::catalog::test
