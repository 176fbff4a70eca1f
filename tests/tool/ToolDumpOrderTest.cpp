// dump --authoring as its authors write the form: "format" first, each
// object's code and name before its other fields, sub-categories last; and
// what it prints builds into a catalogue that dumps to the same text.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ScratchDirectory.h"
#include "tests/tool/ToolRunner.h"

namespace pevo::catalog::test {
namespace {

using Json = nlohmann::ordered_json;
using pevo::test::ScratchDirectory;

const std::string kSampleCatalog = PEVO_SAMPLE_CATALOG;

std::vector<std::string> MemberNames(const Json& object) {
  std::vector<std::string> names;
  for (const auto& [name, member] : object.items()) names.push_back(name);
  return names;
}

TEST(ToolDumpOrder, AuthoringDumpWritesMembersInTheAuthoringOrderAndRoundTrips) {
  const ToolRun dumped = RunTool({"dump", kSampleCatalog, "--authoring"});
  ASSERT_EQ(dumped.status, 0) << dumped.err;
  EXPECT_TRUE(dumped.out.starts_with("{\n  \"format\": \"pevo-catalog-authoring/1\",\n  \"disciplines\": [\n"))
      << dumped.out.substr(0, 200);
  const Json document = Json::parse(dumped.out);
  const struct {
    const char* pointer;
    std::vector<std::string> members;
  } cases[] = {
      {"", {"format", "disciplines", "properties", "units"}},
      {"/disciplines/0", {"code", "name", "description", "order", "standardCode", "categories"}},
      {"/disciplines/0/categories/0",
       {"code", "name", "description", "standardCode", "mappedName", "properties", "categories"}},
      {"/disciplines/0/categories/0/categories/0/categories/0/properties/2", {"property", "allowed"}},
      {"/properties/0",
       {"key", "name", "group", "description", "parameterType", "storageType", "unitType", "standardCode",
        "mappedName"}},  // the key its id derives from, so no id
      {"/properties/15/values/0", {"number", "text", "standardCode"}},
      {"/units/0", {"text", "number"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MemberNames(document.at(Json::json_pointer(c.pointer))), c.members) << c.pointer;

  const ScratchDirectory work;
  std::ofstream(work / "dumped.json", std::ios::binary) << dumped.out;
  const ToolRun built = RunTool({"build", (work / "dumped.json").string(), "-o", (work / "built").string()});
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_EQ(RunTool({"dump", (work / "built").string(), "--authoring"}).out, dumped.out);
  EXPECT_EQ(RunTool({"dump", (work / "built").string()}).out, RunTool({"dump", kSampleCatalog}).out);
}

}  // namespace
}  // namespace pevo::catalog::test
