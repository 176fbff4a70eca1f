// Storage types by name: the source takes a number or one of the toolkit's
// names and refuses any other text at its member; the writer gives the name
// where the number has one.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/authoring/SmallCatalog.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/authoring/AuthoringWriter.h"
#include "tools/pevo-catalog/authoring/SourceError.h"

namespace pevo::catalog {
namespace {

using nlohmann::json;

constexpr const char* kNames =
    "; the names are \"text\" (1), \"number\" (3), \"yesNo\" (4), \"valueList\" (5), and any number from -32768 to "
    "32767 is taken as it is";

struct ParseCase {
  json written;
  std::optional<int> stored;  // the record's 1101, or none where the source is refused
  std::string message;        // the refusal
};

TEST(StorageTypeTest, TheSourceTakesANumberOrAName) {
  const ParseCase cases[] = {
      {3, 3, ""},
      {2, 2, ""},
      {-32768, -32768, ""},
      {"text", 1, ""},
      {"number", 3, ""},
      {"yesNo", 4, ""},
      {"valueList", 5, ""},
      // Names are spelled exactly: the parameter type's spelling is refused.
      {"ValueList", std::nullopt, "unknown storage type \"ValueList\" (did you mean \"valueList\"?)"},
      {"YESNO", std::nullopt, "unknown storage type \"YESNO\""},
      {"5", std::nullopt, "unknown storage type \"5\""},
      {true, std::nullopt, "expected an integer from -32768 to 32767"},
      {40000, std::nullopt, "expected an integer from -32768 to 32767"},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.written.dump());
    json source = test::SmallCatalog();
    source["properties"][0]["storageType"] = c.written;
    try {
      const json records = CompileAuthoringSource(source);
      ASSERT_TRUE(c.stored) << "accepted";
      EXPECT_EQ(records.at("stores").at("property")[0].at("attrs").at("1101"), *c.stored);
    } catch (const SourceError& error) {
      ASSERT_FALSE(c.stored) << error.what();
      const bool named = c.message.starts_with("unknown");
      EXPECT_EQ(std::string(error.what()), "properties[0].storageType: " + c.message + (named ? kNames : ""));
    }
  }
}

TEST(StorageTypeTest, TheWriterNamesTheNumbersThatHaveANameAndWritesTheOthers) {
  const std::pair<std::optional<std::int16_t>, json> cases[] = {
      {1, "text"}, {3, "number"}, {4, "yesNo"}, {5, "valueList"}, {2, 2}, {6, 6}, {-1, -1}, {std::nullopt, nullptr},
  };
  for (const auto& [number, written] : cases) {
    SCOPED_TRACE(written.dump());
    authoring::PropertyDef property;
    property.key = "p";
    property.storageType = number;
    const json object = authoring::WriteProperty(property, {});
    if (written.is_null())
      EXPECT_FALSE(object.contains("storageType"));
    else
      EXPECT_EQ(object.at("storageType"), written);
  }
}

}  // namespace
}  // namespace pevo::catalog
