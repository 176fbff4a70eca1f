// The commands that explore a catalogue, run as a process: builds that are
// reproducible, info, the property list, the finders beside the queries,
// what the form for a person shows, and the bash completion script.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/FileText.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/tool/ToolRunner.h"

namespace pevo::catalog::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using pevo::test::ReadAll;
using pevo::test::ScratchDirectory;

const std::string kSmallSource = PEVO_TOOL_TEST_DATA "/small-catalog.json";
const std::vector<std::string> kFiles = {"Category.ddq", "Category.qpd", "Property.qpd", "ProductDbToPEVO.qpd"};

std::vector<std::string> FileBytes(const fs::path& directory) {
  std::vector<std::string> bytes;
  for (const std::string& name : kFiles) bytes.push_back(ReadAll(directory / name));
  return bytes;
}

// The small catalogue without its category of no discipline, which the
// catalogue read whole cannot hold.
class ToolExplore : public ::testing::Test {
protected:
  ToolExplore() {
    json source = json::parse(ReadAll(kSmallSource));
    source["stores"]["category"].erase(4);
    std::ofstream(Source()) << source.dump();
    const ToolRun run = RunTool({"build", Source(), "-o", Catalog().string()});
    EXPECT_EQ(run.status, 0) << run.err;
  }
  std::string Source() const { return (m_scratch / "small.json").string(); }
  fs::path Catalog() const { return m_scratch / "catalog"; }
  // The tool run on the small catalogue.
  ToolRun On(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"--catalog", Catalog().string()});
    return RunTool(arguments);
  }
  json JsonOf(const std::vector<std::string>& arguments) const {
    const ToolRun run = On(arguments);
    EXPECT_EQ(run.err, "") << arguments[0];
    return json::parse(run.out);
  }

  ScratchDirectory m_scratch;
};

TEST_F(ToolExplore, TheSameSourceBuildsTheSameBytesAndAnotherSourceAnotherFingerprint) {
  const auto first = FileBytes(Catalog());
  const fs::path again = m_scratch / "again";
  ASSERT_EQ(RunTool({"build", Source(), "-o", again.string()}).status, 0);
  EXPECT_EQ(FileBytes(again), first);
  ASSERT_EQ(RunTool({"build", Source(), "-o", Catalog().string()}).status, 0);
  EXPECT_EQ(FileBytes(Catalog()), first);
  // The authoring form of the same catalogue compiles to the same records.
  const ToolRun authoring = RunTool({"dump", Catalog().string(), "--authoring"});
  ASSERT_EQ(authoring.status, 0) << authoring.err;
  std::ofstream(m_scratch / "authoring.json") << authoring.out;
  const fs::path fromAuthoring = m_scratch / "from-authoring";
  ASSERT_EQ(RunTool({"build", (m_scratch / "authoring.json").string(), "-o", fromAuthoring.string()}).status, 0);
  EXPECT_EQ(JsonOf({"info", fromAuthoring.string(), "--json"})["records"], JsonOf({"info", "--json"})["records"]);

  json other = json::parse(ReadAll(Source()));
  other["stores"]["category"][3]["attrs"]["1500"] = "Oval duct";
  std::ofstream(m_scratch / "other.json") << other.dump();
  const fs::path elsewhere = m_scratch / "other";
  ASSERT_EQ(RunTool({"build", (m_scratch / "other.json").string(), "-o", elsewhere.string()}).status, 0);
  const json mine = JsonOf({"info", "--json"});
  const json theirs = JsonOf({"info", elsewhere.string(), "--json"});
  EXPECT_NE(mine["generation"], theirs["generation"]);
  EXPECT_NE(mine["fingerprint"], theirs["fingerprint"]);
}

TEST_F(ToolExplore, InfoTellsCountsSizesVersionGenerationFingerprintAndTime) {
  const json info = JsonOf({"info", "--json"});
  EXPECT_EQ(info["directory"], Catalog().string());
  EXPECT_EQ(info["formatVersion"], 2);
  const std::regex hex("[0-9a-f]{16}");
  EXPECT_TRUE(std::regex_match(info["generation"].get<std::string>(), hex)) << info["generation"];
  EXPECT_TRUE(std::regex_match(info["fingerprint"].get<std::string>(), hex)) << info["fingerprint"];
  EXPECT_TRUE(std::regex_match(info["placedAt"].get<std::string>(),
                               std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z")))
      << info["placedAt"];
  EXPECT_EQ(info["records"], json::parse(R"({"DIS": 2, "CAT": 2, "PRT": 2, "PMD": 4, "PUM": 2})"));
  ASSERT_EQ(info["files"].size(), kFiles.size());
  for (std::size_t i = 0; i < kFiles.size(); ++i) {
    EXPECT_EQ(info["files"][i]["name"], kFiles[i]);
    EXPECT_EQ(info["files"][i]["bytes"], fs::file_size(Catalog() / kFiles[i])) << kFiles[i];
  }
  EXPECT_EQ(info["files"][0]["records"], json::object());
  EXPECT_EQ(info["files"][3]["records"], json::parse(R"({"PMD": 4, "PUM": 2})"));

  const ToolRun human = On({"info"});
  EXPECT_EQ(human.status, 0) << human.err;
  EXPECT_NE(human.out.find("generation " + info["generation"].get<std::string>()), std::string::npos) << human.out;
  EXPECT_NE(human.out.find("records: 2 disciplines (DIS), 2 categories (CAT), 2 properties (PRT), 4 code mappings (PMD), 2 units (PUM)"), std::string::npos) << human.out;

  EXPECT_NE(human.out.find("\n  storage types: 1 text (1), 1 number (3)\n"), std::string::npos) << human.out;

  // Properties by storage type: the most used first, a number without a
  // name as itself, a record without one as the readers' default.
  json more = json::parse(ReadAll(Source()));
  more["stores"]["property"].push_back({{"class", "PRT"}, {"id", "P-LEN"}, {"attrs", {{"1101", 3}}}});
  more["stores"]["property"].push_back({{"class", "PRT"}, {"id", "P-NONE"}, {"attrs", json::object()}});
  std::ofstream(m_scratch / "more.json") << more.dump();
  const fs::path typed = m_scratch / "typed";
  ASSERT_EQ(RunTool({"build", (m_scratch / "more.json").string(), "-o", typed.string()}).status, 0);
  EXPECT_EQ(JsonOf({"info", typed.string(), "--json"})["storageTypes"],
            json::parse(R"([{"number": 3, "name": "number", "properties": 2}, {"number": 1, "name": "text",
                            "properties": 1}, {"number": 6, "properties": 1}])"));
  const ToolRun typedHuman = RunTool({"info", typed.string()});
  EXPECT_NE(typedHuman.out.find("storage types: 2 number (3), 1 text (1), 1 of type 6\n"), std::string::npos)
      << typedHuman.out;

  // A missing catalogue is a usage error, a damaged one unreadable.
  EXPECT_EQ(RunTool({"info", (m_scratch / "nothing").string()}).status, 2);
  std::string bytes = ReadAll(Catalog() / "Property.qpd");
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5A);
  std::ofstream(Catalog() / "Property.qpd", std::ios::binary) << bytes;
  const ToolRun damaged = On({"info"});
  EXPECT_EQ(damaged.status, 4);
  EXPECT_NE(damaged.err.find("Property.qpd"), std::string::npos) << damaged.err;
}

// Each finder prints what the query it stands beside prints for the same
// record, and a key that names nothing as a query does (status 1).
TEST_F(ToolExplore, FindersAnswerAsTheQueriesDo) {
  const struct {
    std::vector<std::string> finder;
    std::vector<std::string> query;  // empty: the record is not there
  } cases[] = {
      {{"category", "--path", "HVAC/30-12"}, {"category", "C-DUCT"}},
      {{"category", "--path", "HVAC/30-12/C-ROUND"}, {"category", "C-ROUND"}},
      {{"category", "--path", "HVAC/C-ROUND"}, {}},
      {{"category", "--path", "WS"}, {}},
      {{"property", "--id", "P-MAT"}, {"property", "--standard-code", "30-12.20.01"}},
      {{"property", "--id", "NOPE"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.finder[2]);
    for (const bool asJson : {false, true}) {
      std::vector<std::string> finder = c.finder;
      if (asJson) finder.push_back("--json");
      const ToolRun found = On(finder);
      EXPECT_EQ(found.err, "");
      if (c.query.empty()) {
        EXPECT_EQ(found.status, 1);
        if (asJson) {
          EXPECT_EQ(json::parse(found.out)["result"], false);
        } else {
          EXPECT_TRUE(found.out.starts_with("no ")) << found.out;
        }
        continue;
      }
      std::vector<std::string> query = c.query;
      if (asJson) query.push_back("--json");
      const ToolRun asked = On(query);
      EXPECT_EQ(found.status, 0);
      EXPECT_EQ(found.out, asked.out);
    }
  }
  // A property without a standard code, which no query operation reaches.
  const json width = JsonOf({"property", "--id", "P-WIDTH", "--json"});
  EXPECT_EQ(width["result"], true);
  EXPECT_EQ(width["property"]["name"], "Width");
  EXPECT_EQ(width["property"]["unitType"], 1);
  EXPECT_EQ(On({"property", "P-WIDTH"}).status, 2);  // neither --id nor --standard-code
}

TEST_F(ToolExplore, PropertiesListsEachWithItsCodeAndUses) {
  EXPECT_EQ(JsonOf({"properties", "--json"}), json::parse(R"({"result": true, "properties": [
      {"id": "P-WIDTH", "name": "Width", "standardCode": "", "categories": 1},
      {"id": "P-MAT", "name": "Material", "standardCode": "30-12.20.01", "categories": 1}]})"));
  // The source the catalogue was built from lists the same.
  EXPECT_EQ(JsonOf({"properties", Source(), "--json"}), JsonOf({"properties", "--json"}));
  const ToolRun human = On({"properties"});
  EXPECT_EQ(human.status, 0);
  EXPECT_EQ(human.out,
            "name      id       standard code  categories\n"
            "Width     P-WIDTH  -              1\n"
            "Material  P-MAT    30-12.20.01    1\n");
}

// The form for a person: unit texts in place of unit numbers, the values'
// standard codes beside them, and a discipline's categories in the order
// of the discipline list.
TEST_F(ToolExplore, ThePeopleFormShowsUnitTextsValueCodesAndTheCatalogsOrder) {
  const ToolRun duct = On({"category", "C-DUCT"});
  ASSERT_EQ(duct.status, 0) << duct.err;
  EXPECT_NE(duct.out.find("Length (4)      mm"), std::string::npos) << duct.out;
  EXPECT_NE(duct.out.find("1=Steel, 3=PVC [30-12.20.01.3]"), std::string::npos) << duct.out;
  const ToolRun material = On({"property", "--standard-code", "30-12.20.01"});
  EXPECT_NE(material.out.find("unit - (-1)"), std::string::npos) << material.out;
  EXPECT_NE(material.out.find("3       PVC    30-12.20.01.3"), std::string::npos) << material.out;
  const ToolRun width = On({"property", "--id", "P-WIDTH"});
  EXPECT_NE(width.out.find("unit mm (1)"), std::string::npos) << width.out;
}

TEST(ToolSampleOrder, ADisciplineListsItsCategoriesAsTheDisciplineListDoes) {
  const ToolRun list = RunTool({"--catalog", PEVO_SAMPLE_CATALOG, "disciplines"});
  const ToolRun one = RunTool({"--catalog", PEVO_SAMPLE_CATALOG, "discipline", "HVAC"});
  ASSERT_EQ(list.status, 0);
  ASSERT_EQ(one.status, 0);
  // The discipline's tree is a block of the list, its first line aside
  // (the list shows the discipline's standard code, the operation none).
  const std::string tree = one.out.substr(one.out.find('\n') + 1);
  EXPECT_NE(list.out.find(tree), std::string::npos) << one.out;
}

// Each shell's script, written by the tool, completes the words typed. A
// probe per shell sources the script and prints the completions of a line
// whose last word is being completed; the tool's directory is put first on
// PATH, since the scripts ask the tool for the catalogue's codes and paths.
struct ShellProbe {
  std::string shell;
  // Shell text run after the script: completes the line given as its one
  // argument (fish: the second) and prints the completions, one per line.
  std::string setup;
  std::string Command(const std::filesystem::path& work, const std::string& line) const;
};

std::string SingleQuoted(const std::string& text) { return "'" + std::regex_replace(text, std::regex("'"), "'\\''") + "'"; }

std::string ShellProbe::Command(const std::filesystem::path& work, const std::string& line) const {
  const std::string tools = std::filesystem::path(PEVO_CATALOG_TOOL).parent_path().string();
  const std::string body = "source completion." + shell + "; " + setup;
  return "cd " + SingleQuoted(work.string()) + " && PATH=" + SingleQuoted(tools) + ":\"$PATH\" " + shell +
         (shell == "zsh" ? " -f" : "") + " -c " + SingleQuoted(body) + " probe " + SingleQuoted(line) +
         " > completions.txt";
}

bool ShellThere(const std::string& shell) { return std::system(("command -v " + shell + " > /dev/null").c_str()) == 0; }

TEST(ToolCompletion, EachShellCompletesCommandsOptionsValuesCodesAndPaths) {
#if defined(_WIN32)
  GTEST_SKIP() << "the completion scripts are for POSIX shells";
#endif
  const std::vector<ShellProbe> probes = {
      {"bash", "COMP_WORDS=($1); [[ $1 == *\" \" ]] && COMP_WORDS+=(\"\"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); "
               "_pevo_catalog; printf \"%s\\n\" \"${COMPREPLY[@]}\""},
      // Stand-ins for zsh's completion builtins print what they are given.
      {"zsh", "compadd() { if [[ $1 == -a ]]; then print -l -- ${(P)2}; else shift; print -l -- \"$@\"; fi }; "
              "_describe() { print -l -- ${${(P)2}%%:*} }; _files() { print -- FILES }; compdef() { : }; "
              "words=(${(z)1}); [[ $1 == *\" \" ]] && words+=(\"\"); CURRENT=${#words}; _pevo_catalog"},
      {"fish", "complete -C \"$argv[2]\" | string replace -r \"\\t.*\" \"\"; true"},
  };
  const std::string catalog = std::string("pevo-catalog --catalog ") + PEVO_SAMPLE_CATALOG + " ";
  const struct {
    std::string line;      // the words typed, the last one being completed
    std::string expected;  // among the completions
  } cases[] = {
      {"pevo-catalog prop", "properties"},
      {"pevo-catalog --catalog dir inf", "info"},
      {"pevo-catalog category --pa", "--path"},
      {"pevo-catalog build catalog.json --out", "--output"},
      {"pevo-catalog search --kind ", "property"},
      {"pevo-catalog export --to ", "xlsx"},
      {"pevo-catalog completion ", "fish"},
      {catalog + "discipline ", "PLUMB"},
      {catalog + "category --path HVAC/AIR/D", "HVAC/AIR/DUCT/RECT"},
  };
  for (const ShellProbe& probe : probes) {
    if (!ShellThere(probe.shell)) {
      ADD_FAILURE() << probe.shell << " is not installed (scripts/install-deps.sh installs it)";
      continue;
    }
    const ScratchDirectory work;
    const ToolRun script = RunTool({"completion", probe.shell});
    ASSERT_EQ(script.status, 0) << script.err;
    std::ofstream(work / ("completion." + probe.shell)) << script.out;
    for (const auto& c : cases) {
      ASSERT_EQ(std::system(probe.Command(work.path(), c.line).c_str()), 0) << probe.shell << ": " << c.line;
      const std::string completions = ReadAll(work / "completions.txt");
      EXPECT_NE(("\n" + completions).find("\n" + c.expected + "\n"), std::string::npos)
          << probe.shell << ": " << c.line << " gave:\n"
          << completions;
    }
  }
}

}  // namespace
}  // namespace pevo::catalog::test
