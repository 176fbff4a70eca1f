// The tool's commands on whole catalogues (build, dump, verify), its usage
// errors and its messages when no catalogue is where it is told to look.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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
using pevo::test::WriteAll;
using pevo::test::ScratchDirectory;

// Runs the tool through RunTool and judges it by exit status, standard output and error text. The
// fixture builds a fresh catalogue from the small JSON source before each of its tests, so a test
// may damage files in place without touching another test. The location and usage tests work
// without that fixture, because what they check needs no built catalogue. In the cases here,
// status 1 goes with a refused source or a key not found, 2 with a missing file or directory or a
// wrong command line, and 4 with a catalogue that is unreadable or damaged.
const std::string kSource = PEVO_TOOL_TEST_DATA "/small-catalog.json";
// FileBytes reads these in this order, so two of its results can be compared position by position.
const char* const kFiles[] = {"Category.ddq", "Category.qpd", "Property.qpd", "ProductDbToPEVO.qpd"};

// Two results are equal only if each listed file is the same byte for byte; a file outside the
// list is not looked at.
std::vector<std::string> FileBytes(const fs::path& directory) {
  std::vector<std::string> bytes;
  for (const char* name : kFiles) bytes.push_back(ReadAll(directory / name));
  return bytes;
}

// A failure here does not end the test, and it prints the whole text searched, so one run shows
// every part that is absent.
void ExpectContains(const std::string& text, const std::string& part) {
  EXPECT_NE(text.find(part), std::string::npos) << "\"" << part << "\" not in:\n" << text;
}

class ToolStore : public ::testing::Test {
protected:
  void SetUp() override {
    const ToolRun run = RunTool({"build", kSource, "-o", Catalog().string()});
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a catalogue
    // that was not built.
    ASSERT_EQ(run.status, 0) << run.err;
  }
  // A child of the scratch directory, which leaves room beside it for changed sources, dumps and
  // copies.
  fs::path Catalog() const { return m_scratch / "catalog"; }

  ScratchDirectory m_scratch;
};

TEST_F(ToolStore, ARefusedBuildNamesThePlaceAndLeavesTheCatalogAsItWas) {
  // Taken before the refused build, which writes to this same directory, so that a file replaced
  // or cut short by it would show.
  const auto before = FileBytes(Catalog());
  json source = json::parse(ReadAll(kSource));
  // 40000 is above 32767, the largest value allowed. The index 4 and the key 1111 come back in the
  // place that the message gives: /stores/mapping/4/attrs/1111.
  source["stores"]["mapping"][4]["attrs"]["1111"] = 40000;
  WriteAll(m_scratch / "bad.json", source.dump());

  const ToolRun run = RunTool({"build", (m_scratch / "bad.json").string(), "-o", Catalog().string()});
  EXPECT_EQ(run.status, 1);
  ExpectContains(run.err,
                 "error: expected an integer from -32768 to 32767 (record \"U1\", /stores/mapping/4/attrs/1111)");
  EXPECT_EQ(FileBytes(Catalog()), before);
}

TEST_F(ToolStore, ADumpBuildsIntoAnEquivalentCatalog) {
  const ToolRun dump = RunTool({"dump", Catalog().string()});
  ASSERT_EQ(dump.status, 0) << dump.err;
  WriteAll(m_scratch / "dump.json", dump.out);
  const fs::path copy = m_scratch / "copy";
  const ToolRun build = RunTool({"build", (m_scratch / "dump.json").string(), "-o", copy.string()});
  ASSERT_EQ(build.status, 0) << build.err;
  // Dump, build and dump again must give the same text. The files themselves are not compared,
  // only what dump and the queries below say of them.
  EXPECT_EQ(RunTool({"dump", copy.string()}).out, dump.out);
  for (const std::vector<std::string>& query : std::vector<std::vector<std::string>>{
           {"disciplines", "--json"}, {"category", "C-DUCT", "--json"}, {"units", "--json"}}) {
    std::vector<std::string> original = {"--catalog", Catalog().string()};
    std::vector<std::string> rebuilt = {"--catalog", copy.string()};
    original.insert(original.end(), query.begin(), query.end());
    rebuilt.insert(rebuilt.end(), query.begin(), query.end());
    EXPECT_EQ(RunTool(rebuilt).out, RunTool(original).out) << query[0];
  }
}

TEST_F(ToolStore, VerifySaysOkOrNamesTheDamage) {
  // Checked before the damage, so that the status 4 further down can only come from the changed
  // byte.
  const ToolRun sound = RunTool({"verify", Catalog().string()});
  EXPECT_EQ(sound.status, 0) << sound.out << sound.err;
  EXPECT_EQ(sound.out, "ok\n");

  const fs::path file = Catalog() / "Category.qpd";
  std::string bytes = ReadAll(file);
  // XOR with a mask that is not zero changes the byte whatever it held (0x00 becomes 0x5A) and
  // keeps the file's length.
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5A);
  WriteAll(file, bytes);
  const ToolRun flipped = RunTool({"verify", Catalog().string()});
  EXPECT_EQ(flipped.status, 4);
  ExpectContains(flipped.out, "Category.qpd");
  ExpectContains(flipped.err, "is damaged: ");
}

// Each reason a query can fail for, with the exit status and the message
// that the tool gives for it, on a copy of the catalogue spoilt as the case
// says.
TEST_F(ToolStore, AFalseAnswerSaysWhyInItsStatusAndMessage) {
  const struct {
    const char* what;
    std::vector<std::string> query;
    // A plain function pointer, so the lambdas capture nothing and reach the files only through
    // the path they are given.
    void (*spoil)(const fs::path& catalog);
    int status;
    std::vector<std::string> errParts;  // in the message, in any order
    const char* notInErr;               // never in the message (null: no check)
  } cases[] = {
      {"a key that is not there", {"category", "NOPE"}, [](const fs::path&) {}, 1, {}, nullptr},
      {"the directory is missing",
       {"units"},
       [](const fs::path& catalog) { fs::remove_all(catalog); },
       2,
       {"the directory does not exist", "build one with"},
       nullptr},
      {"one file is missing",
       {"category", "C-DUCT"},
       [](const fs::path& catalog) { fs::remove(catalog / "Category.qpd"); },
       2,
       {"Category.qpd is missing", "build one with"},
       nullptr},
      {"a directory in a file's place",
       {"category", "C-DUCT"},
       [](const fs::path& catalog) {
         // The name still exists after this, but as a directory. That must give status 4 and not
         // the 2 of a missing file, and the message must not advise a rebuild.
         fs::remove(catalog / "Category.qpd");
         fs::create_directory(catalog / "Category.qpd");
       },
       4,
       {"cannot read the catalogue at", "Category.qpd"},
       "rebuild"},
      {"a flipped byte in the dictionary's checksummed section",
       {"units"},
       [](const fs::path& catalog) {
         const fs::path file = catalog / "Category.ddq";
         std::string bytes = ReadAll(file);
         // Only the last byte changes and the length stays, and the message has to name the
         // checksum as what failed.
         bytes.back() = static_cast<char>(bytes.back() ^ 0x5A);
         WriteAll(file, bytes);
       },
       4,
       {"is damaged: ", "Category.ddq", "checksum", "rebuild it with `pevo-catalog build SOURCE -o "},
       nullptr},
      {"the dictionary in a data file's place",
       {"category", "C-DUCT"},
       [](const fs::path& catalog) { WriteAll(catalog / "Category.qpd", ReadAll(catalog / "Category.ddq")); },
       4,
       {"is damaged: ", "Category.qpd", "rebuild it with"},
       nullptr},
      {"a data file of another build, which has its own dictionary",
       {"category", "C-DUCT"},
       [](const fs::path& catalog) {
         // The loop passes a directory inside the scratch directory, so the parent is the scratch
         // directory and the second build lands beside the copy, not in it.
         const fs::path other = catalog.parent_path() / "other";
         json another = json::parse(ReadAll(kSource));
         // One changed text is enough for a second source that still builds but is not the same
         // catalogue.
         another["stores"]["category"][3]["attrs"]["1500"] = "Oval duct";
         WriteAll(catalog.parent_path() / "another.json", another.dump());
         ASSERT_EQ(RunTool({"build", (catalog.parent_path() / "another.json").string(), "-o", other.string()}).status,
                   0);
         // The file is whole as the other build wrote it; what is wrong is only that it now stands
         // beside a dictionary it was not built with.
         WriteAll(catalog / "Property.qpd", ReadAll(other / "Property.qpd"));
       },
       4,
       {"is damaged: ", "Property.qpd", "another dictionary", "rebuild it with"},
       nullptr},
      {"a value number no stored value carries",
       {"code", "--property", "P-MAT", "--value", "32768"},
       [](const fs::path&) {},
       2,
       {"32768"},
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path copy = m_scratch / "spoilt";
    // Each case needs an unspoilt copy. Without the removal, fs::copy would fail on the files left
    // by the case before; on the first pass there is nothing to remove, which is no error.
    fs::remove_all(copy);
    fs::copy(Catalog(), copy);
    c.spoil(copy);
    std::vector<std::string> arguments = {"--catalog", copy.string()};
    arguments.insert(arguments.end(), c.query.begin(), c.query.end());
    const ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    // An empty list is a check of its own: the tool must write nothing to standard error.
    if (c.errParts.empty()) {
      EXPECT_EQ(run.err, "");
    }
    for (const std::string& part : c.errParts) ExpectContains(run.err, part);
    if (c.notInErr != nullptr) {
      EXPECT_EQ(run.err.find(c.notInErr), std::string::npos) << run.err;
    }
    if (c.status != 1) {
      EXPECT_EQ(run.out, "");  // only "not found" prints an answer for a person
    }
  }
}

TEST_F(ToolStore, AMissingFileIsNamedWithWhatToDo) {
  fs::remove(Catalog() / "Property.qpd");
  // The directory itself is still there. For verify, too, a missing file is status 2 and not the 4
  // it gives for damage.
  for (const std::vector<std::string>& command :
       std::vector<std::vector<std::string>>{{"--catalog", Catalog().string(), "units", "--json"},
                                             {"dump", Catalog().string()},
                                             {"verify", Catalog().string()}}) {
    const ToolRun run = RunTool(command);
    EXPECT_EQ(run.status, 2) << command[0];
    EXPECT_EQ(run.out, "");
    ExpectContains(run.err, "Property.qpd is missing");
    // The advice repeats the directory the command was given, so only SOURCE is left to fill in.
    ExpectContains(run.err, "pevo-catalog build SOURCE -o " + Catalog().string());
  }
}

TEST(ToolLocation, NoCatalogWhereTheSettingsPoint) {
  const ScratchDirectory scratch;
  const std::string absent = (scratch / "absent").string();
  const ToolRun fromOption = RunTool({"--catalog", absent, "disciplines", "--json"});
  EXPECT_EQ(fromOption.status, 2);
  ExpectContains(fromOption.err, "no catalogue at " + absent + " (from --catalog): the directory does not exist");

  // Set for the runs from here to the end of the test. The next one has no --catalog, so the place
  // must come from the variable, and the message must say so.
  const ScopedEnvironment environment("PEVO_CATALOG_DIR", absent.c_str());
  const ToolRun fromEnvironment = RunTool({"units"});
  EXPECT_EQ(fromEnvironment.status, 2);
  ExpectContains(fromEnvironment.err, "no catalogue at " + absent + " (from PEVO_CATALOG_DIR)");

  // Neither the source nor the output directory exists; the build must fail on the source before
  // it creates the output.
  const ToolRun noSource = RunTool({"build", absent + ".json", "-o", absent});
  EXPECT_EQ(noSource.status, 2);
  ExpectContains(noSource.err, absent + ".json");
  EXPECT_FALSE(fs::exists(absent));
}

TEST(ToolUsage, MistakesOnTheCommandLineExitWithTwo) {
  // The numbers 2147483648 and -2147483649 are each one past the ends of a signed 32-bit integer;
  // "three" and "0x3" are not decimal. The empty list is the tool run without a command.
  const std::vector<std::vector<std::string>> mistakes = {
      {},
      {"frobnicate"},
      {"discipline"},
      {"category", "--mapped-name", "--standard-code", "x"},
      {"property", "30-12"},
      {"code", "P-MAT"},
      {"code", "--category", "--property", "X"},
      {"code", "--category", "C-DUCT", "--value", "1"},
      {"code", "--property", "P-MAT", "--value", "2147483648"},
      {"code", "--property", "P-MAT", "--value", "-2147483649"},
      {"code", "--property", "P-MAT", "--value", "three"},
      {"code", "--property", "P-MAT", "--value", "0x3"},
      {"--catalog", "", "units"},
      {"build", "source.json"},
      {"dump"},
  };
  for (const auto& arguments : mistakes) {
    const ToolRun run = RunTool(arguments);
    std::string shown;
    for (const auto& argument : arguments) shown += argument + " ";
    EXPECT_EQ(run.status, 2) << shown << "\n" << run.out << run.err;
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_NE(run.err, "") << shown;
  }
}

TEST(ToolUsage, EveryCommandHasHelpWithAnExample) {
  for (const char* command :
       {"disciplines", "discipline", "category", "property", "code", "units", "build", "dump", "verify"}) {
    const ToolRun run = RunTool({command, "--help"});
    EXPECT_EQ(run.status, 0) << command;
    // The line break and the two spaces are part of the match: the example must start on its own
    // indented line and call the tool by name.
    ExpectContains(run.out, "Example:\n  pevo-catalog ");
  }
}

}  // namespace
}  // namespace pevo::catalog::test
