// build -> dump -> build -> dump: the dump of a catalogue builds into files
// holding the same records, byte arrays included, and dumps again to the
// same document. The source uses every class, value type and byte layout,
// with entries that the array form can and cannot stand for.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/qbase/files/PublishStore.h"
#include "platform/qbase/files/ReadStore.h"
#include "schema/StoreLayout.h"
#include "tests/support/OlderCatalogLayout.h"
#include "tests/support/ScratchDirectory.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/recordsource/CarriedCodeDerivation.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"

namespace pevo::catalog {
namespace {

using nlohmann::json;
using Bytes = std::vector<std::uint8_t>;
using pevo::test::ScratchDirectory;

// Two digits for each byte, the high half first: 0xC0 gives "c0". The digits are in lower case
// like those of the dump, because the round trip compares hex values as texts.
std::string Hex(const Bytes& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t byte : bytes) {
    text += digits[byte >> 4];
    text += digits[byte & 0x0F];
  }
  return text;
}

// Pads `start` with NUL bytes up to `size`, and would cut a longer one. It takes bytes and not a
// string, so that a field can hold what is not valid text.
Bytes Field(const Bytes& start, std::size_t size) {
  Bytes field = start;
  field.resize(size, 0);
  return field;
}

// Joins the parts without anything between them, so the size of an entry is the sum of its fields,
// as in 40 + 200 + 8 = 248.
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// One 248-byte property entry whose id field starts with `id`.
Bytes PropertyEntry(const Bytes& id) { return Concat({Field(id, 40), Field({'2'}, 200), {0, 0, 1, 0, 0, 0, 0, 0}}); }

// One 258-byte enumeration entry whose text field starts with `text`.
Bytes EnumEntry(const Bytes& text) { return Concat({{7, 0}, Field(text, 256)}); }

// Makes a record in the form that the source's stores hold.
json Record(const std::string& recordClass, const std::string& id, json attrs) {
  return json{{"class", recordClass}, {"id", id}, {"attrs", std::move(attrs)}};
}

// Gives a byte array as hex, the form that can hold bytes the array form has no way to write.
json HexValue(const Bytes& bytes) { return json{{"hex", Hex(bytes)}}; }

// The source for the tests below. They reach its records by store and index, so a record put in or
// moved changes what their indexes mean.
json EveryForm() {
  // Texts that fill their fields of 40 and 256 bytes to the last, leaving no NUL to mark the end.
  // They must come back whole all the same.
  const std::string id40(40, 'i');
  const std::string text256(256, 't');
  json category = json::array({
      Record("DIS", "D1",
             {{"1600", "HVAC"}, {"1503", "Heizung/L\u00fcftung"}, {"1500", ""}, {"1114", -1}, {"1603", {"C1", "C2"}}}),
      Record("CAT", "C1",
             {{"1600", "30-12"},
              {"1503", "\u98ce\u7ba1"},
              {"1500", "duct"},
              {"1108", 1},
              {"1109", 0},
              {"1603", json::array({"C2"})},
              {"1605",
               {{{"property", "P1"},
                 {"allowed", "1;3"},
                 {"instance", 1},
                 {"visible", 0},
                 {"editable", 2},
                 {"nonBasic", 65535}},
                {{"property", id40}}}}}),
      // Hex that is a well-formed entry: dumped in the array form.
      Record("CAT", "C2", {{"1605", HexValue(PropertyEntry({'P', '2'}))}, {"1603", json::array()}}),
      // Not UTF-8 (an overlong NUL): stays hex.
      Record("CAT", "C3", {{"1605", HexValue(PropertyEntry({'P', 0xC0, 0x80}))}}),
      // Bytes after the id's NUL: stays hex.
      Record("CAT", "C4", {{"1605", HexValue(PropertyEntry({'P', 0, 'X'}))}}),
      // Not a whole number of entries: stays hex.
      Record("CAT", "C5", {{"1605", HexValue(Bytes(247, 0x41))}}),
      Record("CAT", "C6", {{"1605", HexValue({})}}),
      // Any class may stand in any store.
      Record("PMD", "M-IN-CATEGORY", {{"1509", "x"}}),
  });
  // P3 holds one entry and a stray byte, 259 bytes, which is no multiple of 258 and so stays hex.
  // P4 has no attributes and must not be lost for that.
  json property = json::array({
      Record("PRT", "P1",
             {{"1503", "Material"},
              {"1505", "General"},
              {"1500", "What it is made of"},
              {"1518", "ValueList"},
              {"1101", -5},
              {"1102", 32767},
              {"1604",
               {{{"number", 1}, {"text", "Steel"}},
                {{"number", -1}, {"text", "\U0001F600 smile"}},
                {{"number", 3}, {"text", text256}}}}}),
      // A surrogate encoded in UTF-8 is no UTF-8: stays hex.
      Record("PRT", "P2", {{"1604", HexValue(EnumEntry({0xED, 0xA0, 0x80}))}}),
      Record("PRT", "P3", {{"1604", HexValue(Concat({EnumEntry({'a'}), {0}}))}}),
      Record("PRT", "P4", json::object()),
  });
  json mapping = json::array({
      Record("PMD", "M1",
             {{"1507", "Duct"}, {"1508", "C1"}, {"1509", "30-12.20"}, {"1100", 1}, {"1110", 0}, {"1111", 0}}),
      Record("PUM", "U1", {{"1509", "m\u00b3/h"}, {"1111", 5}}),
  });
  return json{{"format", kRecordFormat},
              {"stores", {{"category", category}, {"property", property}, {"mapping", mapping}}}};
}

// Compares record by record in order, so the same records in another order count as different.
bool SameRecords(const std::vector<qbase::StoreRecord>& a, const std::vector<qbase::StoreRecord>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].recordClass != b[i].recordClass || a[i].objectId != b[i].objectId || a[i].attributes != b[i].attributes)
      return false;
  }
  return true;
}

// The records of a catalogue directory, read back whole.
qbase::StoreContent ContentOf(const std::filesystem::path& directory) {
  // A failed read is reported here and gives empty content, so the test goes on to its comparison
  // without using a half-filled `back`.
  qbase::ReadBack back;
  const qbase::Status read = qbase::ReadStore(directory, pevo::schema::CatalogFiles(), back);
  EXPECT_TRUE(read.ok()) << read.message();
  return read.ok() ? back.content : pevo::schema::EmptyCatalogContent();
}

// A check for each store, so that a failure tells which of them differs.
void ExpectSameContent(const qbase::StoreContent& a, const qbase::StoreContent& b) {
  EXPECT_TRUE(SameRecords(a[pevo::schema::kCategoryRecords], b[pevo::schema::kCategoryRecords]));
  EXPECT_TRUE(SameRecords(a[pevo::schema::kPropertyRecords], b[pevo::schema::kPropertyRecords]));
  EXPECT_TRUE(SameRecords(a[pevo::schema::kMappingRecords], b[pevo::schema::kMappingRecords]));
}

// Returns a reference into `dump`, which must outlive it. Each step uses at(), which throws on an
// absent key or index and so fails the test; operator[] on a const object is undefined for an
// absent key.
const json& Attr(const json& dump, const std::string& store, std::size_t index, const std::string& attribute) {
  return dump.at("stores").at(store).at(index).at("attrs").at(attribute);
}

TEST(RoundTrip, DumpBuildsTheSameRecordsAndDumpsAlike) {
  const ScratchDirectory first, second;
  const json source = EveryForm();
  BuildCatalog(source, first.path());
  const json dumped = DumpCatalog(first.path());
  BuildCatalog(dumped, second.path());

  EXPECT_EQ(DumpCatalog(second.path()), dumped);
  // The build writes the records of the source, its property records
  // carrying their codes; the dump leaves those out and the next build
  // derives them again.
  auto compiled = CompileRecordSource(source);
  CarryCodes(compiled);
  ExpectSameContent(ContentOf(first.path()), compiled);
  ExpectSameContent(ContentOf(second.path()), compiled);

  // The array form wherever it gives back the same bytes, else hex.
  EXPECT_EQ(Attr(dumped, "category", 1, "1605"), json::parse(R"([
      {"property": "P1", "allowed": "1;3", "instance": 1, "visible": 0, "editable": 2, "nonBasic": 65535},
      {"property": "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii", "allowed": "", "instance": 0, "visible": 1,
       "editable": 0, "nonBasic": 0}])"));
  EXPECT_EQ(Attr(dumped, "category", 2, "1605"),
            json::parse(R"([{"property": "P2", "allowed": "2", "instance": 0, "visible": 1, "editable": 0,
                             "nonBasic": 0}])"));
  for (const std::size_t hexIndex : {3u, 4u, 5u})
    EXPECT_EQ(Attr(dumped, "category", hexIndex, "1605"), Attr(source, "category", hexIndex, "1605")) << hexIndex;
  EXPECT_EQ(Attr(dumped, "category", 6, "1605"), json::array());
  EXPECT_EQ(Attr(dumped, "property", 0, "1604"), Attr(source, "property", 0, "1604"));
  EXPECT_EQ(Attr(dumped, "property", 1, "1604"), Attr(source, "property", 1, "1604"));
  EXPECT_EQ(Attr(dumped, "property", 2, "1604"), Attr(source, "property", 2, "1604"));
  EXPECT_EQ(dumped.at("stores").at("property").at(3).at("attrs"), json::object());
}

// An older catalogue, whose dictionary lacks the carried codes, dumps as the
// build's own does, and building that dump gives the build's files.
TEST(RoundTrip, AnOlderCatalogDumpsAsTheBuildsOwn) {
  const ScratchDirectory built, older, rebuilt;
  const json source = EveryForm();
  BuildCatalog(source, built.path());
  const qbase::Status published =
      qbase::PublishStore(older.path(), pevo::test::OlderCatalogLayout(), CompileRecordSource(source));
  ASSERT_TRUE(published.ok()) << published.message();
  const json dumped = DumpCatalog(older.path());
  EXPECT_EQ(dumped, DumpCatalog(built.path()));
  BuildCatalog(dumped, rebuilt.path());
  ExpectSameContent(ContentOf(rebuilt.path()), ContentOf(built.path()));
}

// The target is a path inside the scratch directory that nothing has made yet, so its mere
// existence would show that the build had written something.
TEST(Build, ARefusedSourceWritesNothing) {
  const ScratchDirectory scratch;
  const auto target = scratch / "catalog";
  json source = EveryForm();
  // The only change to a source that otherwise builds. It is in the last record of the last store
  // listed, so the refusal must come before the stores ahead of it are written.
  source["stores"]["mapping"][1]["attrs"]["1111"] = 70000;
  EXPECT_THROW(BuildCatalog(source, target), SourceError);
  EXPECT_FALSE(std::filesystem::exists(target));
}

TEST(Build, FormatsAreToldApart) {
  const ScratchDirectory scratch;
  // Caught by hand because the wording is checked as well as the type. FAIL returns from the test
  // if the build accepts the format.
  try {
    BuildCatalog(json{{"format", "pevo-catalog/9"}, {"stores", json::object()}}, scratch.path());
    FAIL() << "accepted";
  } catch (const SourceError& error) {
    EXPECT_EQ(std::string(error.what()),
              "format: unknown format \"pevo-catalog/9\": expected \"pevo-catalog/1\" or "
              "\"pevo-catalog-authoring/1\"");
  }
  // A source with nothing but units is enough here: it goes through the authoring path, which
  // first compiles to a record source and then to records.
  const json authoring = json::parse(R"({"format": "pevo-catalog-authoring/1",
                                         "units": [{"text": "mm", "number": 2}]})");
  BuildCatalog(authoring, scratch.path());
  ExpectSameContent(ContentOf(scratch.path()), CompileRecordSource(CompileAuthoringSource(authoring)));
}

}  // namespace
}  // namespace pevo::catalog
