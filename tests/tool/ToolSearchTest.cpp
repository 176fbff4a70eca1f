// The search command of the built tool on the sample catalogue: its table,
// its JSON, the catalogue it reads, its exit statuses, and the cache of
// indexes it keeps.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ScratchDirectory.h"
#include "tests/tool/ToolRunner.h"

namespace pevo::catalog::test {
namespace {

using pevo::test::ScratchDirectory;

// The source is a JSON document and the catalogue a directory built by the tool. The tests use
// both because a source still has its keys, while a built catalogue shows names in their place.
const std::string kSampleSource = PEVO_SAMPLE_SOURCE;
const std::string kSampleCatalog = PEVO_SAMPLE_CATALOG;

// Each test's searches keep their cache in a directory of the test's own.
class ToolSearchTest : public ::testing::Test {
protected:
  // Must stay declared before cacheVariable, whose initialiser reads its path. Destruction runs
  // the other way, so the variable is put back before this object goes.
  ScratchDirectory cache;
  ScopedEnvironment cacheVariable{"PEVO_CACHE_DIR", cache.path().string().c_str()};

  // The names of the files in `directory` (none when it is not there).
  static std::vector<std::string> FilesIn(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error_code overload a directory that isn't there gives an empty range and no
    // exception. The order of the names is unspecified, so callers count them or take the front of
    // a list of one.
    for (const auto& file : std::filesystem::directory_iterator(directory, error))
      names.push_back(file.path().filename().string());
    return names;
  }
};

// The table is for a person: names and paths, no ids (--json has them).
TEST_F(ToolSearchTest, TableShowsKindPathFieldAndTextThenTheCount) {
  // The two words are separate arguments and make up one query.
  const ToolRun run = RunTool({"--catalog", kSampleCatalog, "search", "Rectangular", "duct"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Column widths are part of the expected text: path is padded to the longest path shown,
  // HVAC/AIR/DUCT/RECT.
  EXPECT_TRUE(
      run.out.starts_with("kind      path                field  text\n"
                          "category  HVAC/AIR/DUCT/RECT  name   Rectangular duct\n"))
      << run.out;
  EXPECT_TRUE(run.out.ends_with("\n1 hit\n")) << run.out;
  // A built catalogue keeps no keys: its properties are found under their names.
  const ToolRun property = RunTool({"--catalog", kSampleCatalog, "search", "nominal_diameter"});
  ASSERT_EQ(property.status, 0) << property.err;
  EXPECT_NE(property.out.find("\nproperty  Ø Nominal diameter (DN)  mappedName  nominal_diameter\n"),
            std::string::npos)
      << property.out;
  // Looks for the start of an id, eight hexadecimal digits, a dash, four more and a dash, in both
  // tables at once.
  EXPECT_FALSE(std::regex_search(run.out + property.out, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-"))) << "a GUID shown";

  const ToolRun limited = RunTool({"--catalog", kSampleCatalog, "search", "duct", "--limit", "2"});
  ASSERT_EQ(limited.status, 0) << limited.err;
  // The total after "of" is left open, so the sample can gain ducts without breaking this.
  EXPECT_NE(limited.out.find("\n2 of "), std::string::npos) << limited.out;
  EXPECT_TRUE(limited.out.ends_with(" hits shown (--limit 0 shows all)\n")) << limited.out;
}

TEST_F(ToolSearchTest, JsonNamesEachHitAndHowItMatched) {
  // Searches the source, so the path is the property's key, filter_class, and the match is an
  // exact one on its code.
  const ToolRun run = RunTool({"search", "filter", "class", "--in", kSampleSource, "--kind", "property", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto answer = nlohmann::json::parse(run.out);
  EXPECT_EQ(answer["query"], "filter class");
  EXPECT_EQ(answer["total"], 1);
  ASSERT_EQ(answer["hits"].size(), 1u);
  EXPECT_EQ(answer["hits"][0], nlohmann::json::parse(R"({"kind": "property", "path": "filter_class",
      "id": "843dcb2a-8087-5a3a-b80f-4f1264755c00", "field": "code", "text": "filter_class",
      "match": "exactCode"})"));

  const ToolRun value = RunTool({"--catalog", kSampleCatalog, "search", "epm10", "--kind", "value", "--json"});
  ASSERT_EQ(value.status, 0) << value.err;
  // Only the first hit is looked at. Its path is the property's name, a "#" and the value's
  // number, and "epm10" finds "ISO ePM10 50 %" whatever the case of the letters.
  const auto hit = nlohmann::json::parse(value.out)["hits"][0];
  EXPECT_EQ(hit["path"], "Filter class#2");  // a built catalogue keeps no keys: the property's name
  EXPECT_EQ(hit["id"], "843dcb2a-8087-5a3a-b80f-4f1264755c00");
  EXPECT_EQ(hit["number"], 2);
  EXPECT_EQ(hit["text"], "ISO ePM10 50 %");
}

// Status 1 is a search that ran and found nothing, which prints its miss on standard output.
// Status 2 is a search that could not be run, which prints nothing there and explains itself on
// the error stream.
TEST_F(ToolSearchTest, ExitStatusTellsHitsNoHitAndTrouble) {
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string out;
    // A part to look for, whereas out is compared whole.
    std::string err;
  } cases[] = {
      {{"--catalog", kSampleCatalog, "search", "xyzzy"}, 1, "no hit for \"xyzzy\"\n", ""},
      {{"--catalog", kSampleCatalog, "search", "duct", "xyzzy", "--json"},
       1,
       "{\n  \"query\": \"duct xyzzy\",\n  \"total\": 0,\n  \"hits\": []\n}\n",
       ""},
      {{"--catalog", kSampleCatalog, "search", "%"}, 2, "", "holds no word"},
      {{"--catalog", kSampleCatalog, "search", "duct", "--kind", "unit"}, 2, "", "--kind"},
      {{"--catalog", kSampleCatalog, "search"}, 2, "", "TEXT is required"},
      {{"--catalog", kSampleCatalog, "search", "duct", "--limit", "-1"}, 2, "", "expected a decimal number of hits"},
      {{"--catalog", "/nonexistent-catalogue", "search", "duct"}, 2, "", "no catalogue at /nonexistent-catalogue"},
      {{"search", "duct", "--in", "/nonexistent-source"}, 2, "", "no catalogue directory or source document"},
  };
  for (const auto& c : cases) {
    const ToolRun run = RunTool(c.arguments);
    const std::string shown = c.arguments.back();
    EXPECT_EQ(run.status, c.status) << shown << ": " << run.err;
    EXPECT_EQ(run.out, c.out) << shown;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << shown << ": " << run.err;
  }
}

TEST_F(ToolSearchTest, CachedAnswersAreTheAnswersOfTheCatalogueReadWhole) {
  const std::vector<std::vector<std::string>> searches = {
      {"search", "duct", "--limit", "0"},
      {"search", "filter", "class", "--json"},
      {"search", "epm10", "--kind", "value", "--json"},
      {"search", "xyzzy"},
  };
  // Taken by value because the catalogue option is inserted into each search.
  for (std::vector<std::string> search : searches) {
    search.insert(search.begin(), {"--catalog", kSampleCatalog});
    std::vector<std::string> uncached = search;
    uncached.push_back("--no-cache");
    // The answer with the cache left out is the reference that the other two runs are held to.
    const ToolRun read = RunTool(uncached);
    EXPECT_TRUE(FilesIn(cache.path()).empty()) << "--no-cache writes no cache";
    // The cold run finds an empty cache and writes one file. The warm run repeats the same search
    // with that file in place.
    const ToolRun cold = RunTool(search);
    EXPECT_EQ(FilesIn(cache.path()).size(), 1u);
    const ToolRun warm = RunTool(search);
    for (const ToolRun* run : {&cold, &warm}) {
      // After the insertion place 2 is "search", so place 3 is the first word searched for.
      EXPECT_EQ(run->status, read.status) << search[3];
      EXPECT_EQ(run->out, read.out) << search[3];
      EXPECT_EQ(run->err, "") << search[3];
    }
    // Empties the cache for the next round, whose --no-cache check expects no file at all.
    std::filesystem::remove_all(cache.path() / FilesIn(cache.path()).front());
  }
  // A source is never cached; a directory named with --in is, as the
  // queries' directory is.
  EXPECT_EQ(RunTool({"search", "duct", "--in", kSampleSource}).status, 0);
  EXPECT_TRUE(FilesIn(cache.path()).empty());
  const ToolRun named = RunTool({"search", "duct", "--in", kSampleCatalog});
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(FilesIn(cache.path()).size(), 1u);
}

TEST_F(ToolSearchTest, ARebuiltCatalogueIsNeverAnsweredFromTheFileOfTheOldOne) {
  const ScratchDirectory work;
  std::ifstream sample(kSampleSource, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::string source((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
  const std::string directory = (work / "catalog").string();
  ASSERT_EQ(RunTool({"build", kSampleSource, "-o", directory}).status, 0);
  // Puts the old catalogue's index in the cache before the rebuild; without this search there
  // would be no outdated file to be misled by.
  EXPECT_NE(RunTool({"search", "rectangular", "duct", "--in", directory}).out.find("Rectangular duct"),
            std::string::npos);

  const std::size_t at = source.find("Rectangular duct");
  ASSERT_NE(at, std::string::npos);
  // Replaces only the word, so the first "Rectangular duct" in the source becomes "Oblong duct".
  source.replace(at, std::string("Rectangular").size(), "Oblong");
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // build reads it.
  std::ofstream(work / "edited.json", std::ios::binary) << source;
  // Built into the same directory, so the path alone can't tell the old catalogue from the new
  // one.
  ASSERT_EQ(RunTool({"build", (work / "edited.json").string(), "-o", directory}).status, 0);
  const ToolRun rebuilt = RunTool({"search", "rectangular", "duct", "--in", directory});
  EXPECT_EQ(rebuilt.out, RunTool({"search", "rectangular", "duct", "--in", directory, "--no-cache"}).out);
  EXPECT_EQ(rebuilt.out.find("Rectangular duct"), std::string::npos) << rebuilt.out;
  EXPECT_EQ(RunTool({"search", "oblong", "--in", directory}).status, 0);
  // One file from the search before the rebuild and one from after it: --no-cache adds none, and
  // the search for "oblong" shares the second.
  EXPECT_EQ(FilesIn(cache.path()).size(), 2u) << "one file for each catalogue";
}

TEST_F(ToolSearchTest, AnUnwritableCacheLeavesTheAnswerAsItIs) {
  // A regular file where a parent directory would have to be, so the cache path below it can't be
  // created.
  std::ofstream(cache / "file") << "in the cache directory's way\n";
  // Replaces the fixture's value for this test. Being destroyed first, it puts that value back
  // before the fixture restores the original.
  const ScopedEnvironment blocked("PEVO_CACHE_DIR", (cache / "file" / "cache").string().c_str());
  const ToolRun run = RunTool({"--catalog", kSampleCatalog, "search", "rectangular", "duct"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(run.out.ends_with("\n1 hit\n")) << run.out;
}

#if !defined(_WIN32)
TEST_F(ToolSearchTest, CacheDirectoryComesFromTheEnvironment) {
  const std::string root = cache.path().string();
  const struct {
    // Null removes the variable and "" sets it to nothing; the rows expect the same fallback from
    // both.
    const char* chosen;  // PEVO_CACHE_DIR
    const char* xdg;     // XDG_CACHE_HOME
    std::string where;   // under the test's directory
  } cases[] = {
      {"/chosen", "/xdg", "chosen"},
      {nullptr, "/xdg", "xdg/pevo-catalog"},
      {"", "/xdg", "xdg/pevo-catalog"},  // empty is unset
      {nullptr, "", "home/.cache/pevo-catalog"},
      {nullptr, "relative", "home/.cache/pevo-catalog"},  // XDG_CACHE_HOME must be absolute
  };
  // The fallback under HOME is moved into the scratch directory too, so no row touches the real
  // user's cache.
  const ScopedEnvironment home("HOME", (root + "/home").c_str());
  for (const auto& c : cases) {
    // Only a non-empty value gets the root in front: "/chosen" becomes a path under the test's
    // directory, while "" must stay empty to test that case.
    const std::string chosen = c.chosen && *c.chosen ? root + c.chosen : std::string();
    // An absolute value is moved under the root, "relative" is passed on as it is, and null
    // becomes an empty string that the line setting the variable doesn't use.
    const std::string xdg = c.xdg && *c.xdg == '/' ? root + c.xdg : c.xdg ? c.xdg : "";
    const ScopedEnvironment chosenVariable("PEVO_CACHE_DIR", c.chosen ? chosen.c_str() : nullptr);
    const ScopedEnvironment xdgVariable("XDG_CACHE_HOME", c.xdg ? xdg.c_str() : nullptr);
    const ToolRun run = RunTool({"--catalog", kSampleCatalog, "search", "duct"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(FilesIn(cache / c.where).size(), 1u) << c.where;
    // Cleared after each row because rows share places: the file left by the second row in
    // xdg/pevo-catalog would satisfy the third even if that search wrote nothing.
    for (const char* made : {"chosen", "xdg", "home"}) std::filesystem::remove_all(cache / made);
  }
}
#endif

}  // namespace
}  // namespace pevo::catalog::test
