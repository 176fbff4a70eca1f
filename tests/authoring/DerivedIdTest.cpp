// Identifiers derived for items written without one: name-based UUIDs that
// stay the same from build to build and do not move when other items do.

#include <regex>

#include <gtest/gtest.h>

#include "tests/authoring/SmallCatalog.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/authoring/NameBasedUuid.h"
#include "tools/pevo-catalog/authoring/Sha1.h"

namespace pevo::catalog {
namespace {

using nlohmann::json;

std::string Hex(const std::array<std::uint8_t, 20>& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t byte : digest) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

TEST(Sha1Test, KnownDigests) {
  EXPECT_EQ(Hex(Sha1("")), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(Hex(Sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
  // 56 bytes: the padding needs a second block.
  EXPECT_EQ(Hex(Sha1("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
            "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
  EXPECT_EQ(Hex(Sha1(std::string(1000000, 'a'))), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(NameBasedUuidTest, MatchesTheVersion5Example) {
  // The DNS namespace of RFC 4122 and the name "www.example.com".
  const UuidBytes dns = {0x6b, 0xa7, 0xb8, 0x10, 0x9d, 0xad, 0x11, 0xd1,
                         0x80, 0xb4, 0x00, 0xc0, 0x4f, 0xd4, 0x30, 0xc8};
  EXPECT_EQ(NameBasedUuid(dns, "www.example.com"), "2ed6657d-e927-568b-95e1-2665a8aea6a2");
}

// The object id of every record of the category and property stores, by
// code or name, for comparing two builds.
std::map<std::string, std::string> ItemIds(const json& records) {
  std::map<std::string, std::string> ids;
  for (const auto& record : records.at("stores").at("category")) {
    ids[record.at("attrs").value("1600", "")] = record.at("id");
  }
  for (const auto& record : records.at("stores").at("property")) {
    ids[record.at("attrs").value("1503", "")] = record.at("id");
  }
  return ids;
}

TEST(DerivedIdTest, SameSourceGivesSameIdsAndOnlyMissingIdsAreDerived) {
  const json first = CompileAuthoringSource(test::SmallCatalog());
  EXPECT_EQ(CompileAuthoringSource(test::SmallCatalog()), first);

  const auto ids = ItemIds(first);
  const std::regex version5("[0-9a-f]{8}-[0-9a-f]{4}-5[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  for (const char* derived : {"HVAC", "DUCT", "Width", "Material"}) {
    EXPECT_TRUE(std::regex_match(ids.at(derived), version5)) << derived << ": " << ids.at(derived);
  }
  EXPECT_EQ(ids.at("ROUND"), "C-ROUND");
  EXPECT_EQ(ids.at("Ø Diameter"), "P-DIA");
}

TEST(DerivedIdTest, DerivationNeverChanges) {
  // Catalogues built earlier carry these ids, and hosts keep them: a change
  // of the derivation would give every item of a rebuilt catalogue a new one.
  const auto ids = ItemIds(CompileAuthoringSource(test::SmallCatalog()));
  EXPECT_EQ(ids.at("HVAC"), "83a5e361-3786-5f07-abe6-d09b0f98038d");
  EXPECT_EQ(ids.at("Width"), "6e364327-b538-5872-b9b4-e99a65765b39");
}

TEST(DerivedIdTest, ChangingOtherItemsKeepsIds) {
  const auto before = ItemIds(CompileAuthoringSource(test::SmallCatalog()));

  json changed = test::SmallCatalog();
  auto& categories = changed["disciplines"][0]["categories"];
  // A new sibling before DUCT, a renamed discipline, a property moved to the
  // front and renamed: none of them is on the path of another item.
  categories.insert(categories.begin(), json{{"code", "PIPE"}, {"name", "Pipe"}});
  changed["disciplines"][0]["name"] = "HLK";
  auto& properties = changed["properties"];
  properties.insert(properties.begin(), properties[2]);
  properties.erase(properties.begin() + 3);
  properties[0]["name"] = "Werkstoff";

  auto after = ItemIds(CompileAuthoringSource(changed));
  EXPECT_EQ(after.at("Werkstoff"), before.at("Material"));
  for (const char* unchanged : {"HVAC", "DUCT", "ROUND", "Width", "Ø Diameter"}) {
    EXPECT_EQ(after.at(unchanged), before.at(unchanged)) << unchanged;
  }
}

TEST(DerivedIdTest, IdsFollowTheCodePath) {
  // The same code under another parent is another category; a category
  // written without a code starts its children's path at its own id.
  json source = test::SmallCatalog();
  auto& duct = source["disciplines"][0]["categories"][0];
  duct["categories"][0].erase("id");
  duct["categories"].push_back(json{{"code", "RECT"}, {"name", "Rectangular duct"}});
  source["disciplines"][0]["categories"].push_back(
      json{{"id", "C-FITTING"}, {"categories", {{{"code", "RECT"}, {"name", "Reducer"}}}}});
  const json records = CompileAuthoringSource(source);
  const json rects = test::RecordsWhere(records, "category", "CAT", "1600", "RECT");
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_NE(rects[0].at("id"), rects[1].at("id"));
  const json round = test::OnlyRecordWhere(records, "category", "CAT", "1600", "ROUND");
  EXPECT_NE(round.at("id"), "C-ROUND");
}

}  // namespace
}  // namespace pevo::catalog
