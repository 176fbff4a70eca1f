// verify over the codes that property records carry: a disagreement with
// the mapping records is damage, exit status 4, naming the property; an
// older catalogue, whose dictionary lacks them, verifies as sound.

#include <gtest/gtest.h>

#include <string>

#include "platform/qbase/files/PublishStore.h"
#include "schema/StoreLayout.h"
#include "tests/support/OlderCatalogLayout.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/tool/ToolRunner.h"
#include "tools/pevo-catalog/recordsource/CarriedCodeDerivation.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"

namespace pevo::catalog::test {
namespace {

using pevo::test::ScratchDirectory;

// Compiles one property, P-W, and one mapping record that gives it the code 49-22, then lets each
// test decide how this is stored. The first test has CarryCodes copy the code into the property
// record, falsifies that copy and publishes with the current layout; the second publishes the
// content as compiled, with the older layout. Both then run the tool on the published directory
// and read its status and output.
qbase::StoreContent Content() {
  return CompileRecordSource(nlohmann::json::parse(R"({"format": "pevo-catalog/1", "stores": {
    "property": [{"class": "PRT", "id": "P-W", "attrs": {"1503": "Width"}}],
    "mapping": [{"class": "PMD", "id": "M1", "attrs": {"1508": "P-W", "1509": "49-22", "1100": 0, "1110": 0}}]}})"));
}

// Goes straight to PublishStore and not through the tool's build command, so a test picks the
// layout and can store records that contradict each other.
void Publish(const std::filesystem::path& directory, const qbase::StoreLayout& layout,
             const qbase::StoreContent& content) {
  const qbase::Status published = qbase::PublishStore(directory, layout, content);
  ASSERT_TRUE(published.ok()) << published.message();
}

TEST(ToolVerify, ACarriedCodeThatDisagreesIsDamageNamingTheProperty) {
  const ScratchDirectory scratch;
  qbase::StoreContent content = Content();
  CarryCodes(content);
  auto& attributes = content[schema::kPropertyRecords][0].attributes;
  // The line after this overwrites the last attribute, so the test first makes sure that it is the
  // carried standard code.
  ASSERT_EQ(attributes.back().first, schema::kAttrCarriedStandardCode);
  attributes.back().second = std::wstring(L"49-99");
  Publish(scratch.path(), schema::CatalogLayout(), content);

  const ToolRun run = RunTool({"verify", scratch.path().string()});
  EXPECT_EQ(run.status, 4) << run.out << run.err;
  // The whole output is compared, so a second finding would fail the test as well.
  EXPECT_EQ(run.out,
            "Property.qpd: property \"P-W\": carries the standard code \"49-99\" where its mapping records give "
            "\"49-22\"\n");
  EXPECT_NE(run.err.find("damaged: 1 problem"), std::string::npos) << run.err;
}

TEST(ToolVerify, AnOlderCatalogWithoutCarriedCodesIsSound) {
  const ScratchDirectory scratch;
  Publish(scratch.path(), pevo::test::OlderCatalogLayout(), Content());

  const ToolRun run = RunTool({"verify", scratch.path().string()});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "ok\n");
  // Only the mapping record holds 49-22 in this content, so both queries, from property to code
  // and from code to property, must get it from there.
  const ToolRun code = RunTool({"--catalog", scratch.path().string(), "code", "--property", "P-W"});
  EXPECT_EQ(code.status, 0) << code.err;
  EXPECT_NE(code.out.find("49-22"), std::string::npos) << code.out;
  const ToolRun property =
      RunTool({"--catalog", scratch.path().string(), "property", "--standard-code", "49-22", "--json"});
  EXPECT_EQ(property.status, 0) << property.err;
  EXPECT_NE(property.out.find("\"standardCode\": \"49-22\""), std::string::npos) << property.out;
}

}  // namespace
}  // namespace pevo::catalog::test
