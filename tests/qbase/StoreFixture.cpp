/*
 * Builds small catalogues in memory, publishes them into a directory and gives the store tests
 * several ways to look at the result. Content goes through Publish to the files; Read, ReadStatus
 * and Verify then work on the whole store, while Connect opens the dictionary with one data file
 * for walks from record to record. The helpers keep no state between calls, so a test passes the
 * directory or connection along itself. SampleCatalogTest alone ties a directory to the content
 * published into it.
 */
#include "tests/qbase/StoreFixture.h"

#include <fstream>
#include <iterator>

namespace qbase::test {

namespace fs = std::filesystem;

StoreRecord Record(std::string recordClass, std::wstring id, std::vector<std::pair<short, AttributeValue>> attributes) {
  return StoreRecord{std::move(recordClass), std::move(id), std::move(attributes)};
}

// The check is not fatal: after a failed publish the test is marked failed but runs on, with
// whatever the directory then holds.
void Publish(const fs::path& directory, const StoreContent& content) {
  const Status published = PublishStore(directory, pevo::schema::CatalogLayout(), content);
  EXPECT_TRUE(published.ok()) << published.message();
}

ReadBack Read(const fs::path& directory) {
  ReadBack back;
  const Status read = ReadStore(directory, pevo::schema::CatalogFiles(), back);
  // On failure the caller still gets back, in whatever state ReadStore left it. Tests that expect
  // a failure use ReadStatus, which does not mark the test failed.
  EXPECT_TRUE(read.ok()) << read.message();
  return back;
}

Status ReadStatus(const fs::path& directory) {
  ReadBack back;
  return ReadStore(directory, pevo::schema::CatalogFiles(), back);
}

std::vector<std::string> Verify(const fs::path& directory) {
  std::vector<std::string> messages;
  for (const Status& problem : VerifyStore(directory, pevo::schema::CatalogFiles()))
    messages.push_back(problem.message());
  return messages;
}

namespace {

// A CAT 1605 entry: 40-byte property id, 200-byte allowed values, four
// little-endian words.
std::vector<std::uint8_t> PropertyEntry(const std::string& property, const std::string& allowed,
                                        std::uint16_t instance) {
  // Zeros stand for all that is not written below: the padding of both texts, the high bytes of
  // the words and the last two words. The offsets add up as 40 + 200 + 4 * 2 = 248. The copies do
  // not cut their text, so callers must keep property within 40 bytes and allowed within 200.
  std::vector<std::uint8_t> entry(248, 0);
  std::copy(property.begin(), property.end(), entry.begin());
  std::copy(allowed.begin(), allowed.end(), entry.begin() + 40);
  // Only the low byte is written, enough for the 0 and 1 that the sample passes.
  entry[240] = static_cast<std::uint8_t>(instance);
  entry[242] = 1;  // visible
  return entry;
}

// A PRT 1604 entry: a little-endian number and a 256-byte text.
std::vector<std::uint8_t> EnumEntry(short number, const std::string& text) {
  std::vector<std::uint8_t> entry(258, 0);
  entry[0] = static_cast<std::uint8_t>(number);
  // Going through the unsigned type makes the shift bring in zeros for negative numbers too: -3 is
  // 0xFFFD and is stored as FD FF.
  entry[1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(number) >> 8);
  std::copy(text.begin(), text.end(), entry.begin() + 2);
  return entry;
}

// Entries follow each other without separator or count, so a reader finds them by their fixed size
// alone.
std::vector<std::uint8_t> Concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

StoreContent SampleContent() {
  using Texts = std::vector<std::wstring>;
  StoreContent c = EmptyCatalogContent();
  // The classes are interleaved, so a walk over one class has to pass over records of another.
  // D-HVAC is the id of both a DIS and a PUM record, and two DIS records share the 1600 text HVAC,
  // so neither an id nor that text is unique in the file. The shorts include both ends of their
  // range, -32768 and 32767.
  c[kCategoryRecords] = {
      Record("DIS", L"D-HVAC",
             {{1600, L"HVAC"},
              {1503, L"Heating"},
              {1500, L"H\u00e9ating \u4e2d"},
              {1114, short{1}},
              {1603, Texts{L"C-DUCT", L"C-PIPE"}}}),
      Record("CAT", L"C-DUCT",
             {{1503, L"Duct"},
              {1108, short{0}},
              {1109, short{-32768}},
              {1603, Texts{L"C-PIPE"}},
              {1605, Concat(PropertyEntry("P-WIDTH", "", 0), PropertyEntry("P-MAT", "1;3", 1))}}),
      Record("DIS", L"D-EL", {{1600, L"EL"}, {1503, L""}, {1603, Texts{}}}),
      Record("CAT", L"C-PIPE", {{1600, L"\U0001F600 pipe"}, {1605, std::vector<std::uint8_t>{}}}),
      Record("DIS", L"D-HVAC2", {{1600, L"HVAC"}, {1114, short{32767}}}),
      Record("CAT", L"C-\u00e9\U0001F600", {{1503, L"Accented"}}),
      Record("PUM", L"D-HVAC", {{1509, L"an id of another class"}}),
  };
  // P-MAT has the numbers 1 and -3, while its entry in C-DUCT allows "1;3": only 1 is in both.
  c[kPropertyRecords] = {
      Record("PRT", L"P-MAT",
             {{1503, L"Material"},
              {1505, L"Group"},
              {1518, L"ValueList"},
              {1101, short{3}},
              {1102, short{-1}},
              {1604, Concat(EnumEntry(1, "Steel"), EnumEntry(-3, "PVC"))}}),
      Record("PRT", L"P-WIDTH", {{1503, L"Width"}, {1500, L"w"}, {1518, L"Length"}}),
  };
  // Several PMD records share one 1508 value: M1 and M5 name C-DUCT, M2 to M4 name P-MAT. M5
  // leaves out 1110, which M1 gives as 0.
  c[kMappingRecords] = {
      Record("PMD", L"M1",
             {{1508, L"C-DUCT"}, {1509, L"30-12.20"}, {1507, L"Duct"}, {1100, short{1}}, {1110, short{0}}}),
      Record("PUM", L"U1", {{1509, L"mm"}, {1111, short{1}}}),
      Record("PMD", L"M2", {{1508, L"P-MAT"}, {1509, L"40-01"}, {1100, short{0}}, {1110, short{0}}}),
      Record("PMD", L"M3",
             {{1508, L"P-MAT"}, {1509, L"40-01.1"}, {1100, short{0}}, {1110, short{1}}, {1111, short{1}}}),
      Record("PUM", L"U2", {{1509, L"m\u00b2"}, {1111, short{2}}}),
      Record("PMD", L"M4",
             {{1508, L"P-MAT"}, {1509, L"40-01.3"}, {1100, short{0}}, {1110, short{1}}, {1111, short{3}}}),
      Record("PMD", L"M5", {{1508, L"C-DUCT"}, {1509, L"30-12.21"}, {1507, L"Duct"}, {1100, short{1}}}),
  };
  return c;
}

std::wstring DdqPath(const fs::path& directory) { return (directory / "Category.ddq").wstring(); }
std::wstring CategoryPath(const fs::path& directory) { return (directory / "Category.qpd").wstring(); }
std::wstring PropertyPath(const fs::path& directory) { return (directory / "Property.qpd").wstring(); }
std::wstring MappingPath(const fs::path& directory) { return (directory / "ProductDbToPEVO.qpd").wstring(); }

// The lock is taken on an opened database, so the order of the two calls matters. On either
// failure the half-made connection is destroyed here and the caller has only null to check.
std::unique_ptr<CQbase> Connect(const std::wstring& ddq, const std::wstring& qpd) {
  auto db = std::make_unique<CQbase>();
  if (!db->openDatabase(ddq, qpd, false)) return nullptr;
  if (!db->lockForRead()) return nullptr;
  return db;
}

// Binary mode keeps Windows from translating line ends, and the stream buffer iterators do not
// skip white space, so the bytes come back exactly. A file that cannot be opened gives an empty
// vector.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncation leaves no tail of the old file behind shorter bytes. The stream closes on return, so
// a test can read the file straight afterwards.
void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::wstring CurrentId(CQbase& db) {
  CWsz id;
  return db.getObjId(id) ? std::wstring(id) : std::wstring();
}

// Moves the connection's current record, so a position the test held before is lost. Each id is
// taken before the next fetch moves on.
std::vector<std::wstring> WalkMembers(CQbase& db, const char* recordClass) {
  std::vector<std::wstring> ids;
  for (bool found = db.fetchFirstMember(recordClass); found; found = db.fetchNextMember()) ids.push_back(CurrentId(db));
  return ids;
}

// Only the mapping records differ; category and property records are those of SampleContent.
StoreContent OtherSampleContent() {
  StoreContent c = SampleContent();
  c[kMappingRecords].push_back(Record("PUM", L"U-OTHER", {{1509, L"cm"}, {1111, short{3}}}));
  return c;
}

// The directory is a member declared before the content, so both exist when the constructor's body
// publishes. This happens before the test body runs, anew for each test.
SampleCatalogTest::SampleCatalogTest() : m_content(SampleContent()) { Publish(m_dir.path(), m_content); }

}  // namespace qbase::test
