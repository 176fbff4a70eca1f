// Each CQbase operation and each of its refusals, on the sample catalogue.

#include <optional>
#include <variant>
#include <vector>

#include "tests/qbase/StoreFixture.h"

namespace qbase::test {
namespace {

using OperationsTest = SampleCatalogTest;

using FilterValue = std::variant<std::wstring, short>;
// One row of the walk table. The filters are set in the order listed, the variant's type picks the
// setFilter overload, and an empty expected list means that the walk finds nothing.
struct FilterCase {
  const char* name;
  const char* recordClass;
  std::vector<std::pair<short, FilterValue>> filters;
  std::vector<std::wstring> expected;  // the walk, in record order
};

// Checks that filters combine as a conjunction whatever their order and whether or not an index
// serves them. A filter of the wrong type, or on an attribute the class lacks, is accepted when
// set and then matches no record.
TEST_F(OperationsTest, FilteredWalksYieldTheMatchingRecordsInRecordOrder) {
  // The rows build on each other. P-MAT with 1110 = 1 leaves M3 and M4; adding 1111 = 3 leaves M4
  // alone, since M3 holds 1 there, as the "unindexed short" row shows. Two different values for
  // one attribute can't both hold, so that row is empty.
  const FilterCase cases[] = {
      {"no filter", "PMD", {}, {L"M1", L"M2", L"M3", L"M4", L"M5"}},
      {"indexed text", "PMD", {{1508, L"C-DUCT"}}, {L"M1", L"M5"}},
      {"indexed and short", "PMD", {{1508, L"C-DUCT"}, {1100, short{1}}}, {L"M1", L"M5"}},
      {"indexed and two shorts", "PMD", {{1508, L"P-MAT"}, {1110, short{1}}, {1111, short{3}}}, {L"M4"}},
      {"short before indexed", "PMD", {{1110, short{1}}, {1508, L"P-MAT"}}, {L"M3", L"M4"}},
      {"absent attribute never matches", "PMD", {{1110, short{0}}}, {L"M1", L"M2"}},
      {"exact text, no prefix", "PMD", {{1509, L"40-01"}}, {L"M2"}},
      {"mapped name", "PMD", {{1507, L"Duct"}}, {L"M1", L"M5"}},
      {"unindexed short", "PMD", {{1111, short{1}}}, {L"M3"}},
      {"same attribute in another class", "PUM", {{1111, short{1}}}, {L"U1"}},
      {"text filter on a short attribute", "PMD", {{1100, L"1"}}, {}},
      {"short filter on a text attribute", "PMD", {{1508, short{1}}}, {}},
      {"attribute not in the class", "PMD", {{1600, L"HVAC"}}, {}},
      {"discipline code, indexed", "DIS", {{1600, L"HVAC"}}, {L"D-HVAC", L"D-HVAC2"}},
      {"no such value", "DIS", {{1600, L"HVA"}}, {}},
      {"two values of one attribute", "PMD", {{1508, L"C-DUCT"}, {1508, L"P-MAT"}}, {}},
      {"list attribute", "DIS", {{1603, L"C-DUCT"}}, {}},
      {"present and empty text", "DIS", {{1503, L""}}, {L"D-EL"}},
      {"non-BMP text", "CAT", {{1600, L"\U0001F600 pipe"}}, {L"C-PIPE"}},
      {"class not in the file", "PRT", {}, {}},
      {"class not in the dictionary", "XYZ", {}, {}},
  };
  // A connection reads one data file, so the table needs two. The choice matters for PUM, which
  // has records in both files: the expected U1 is in the mapping file.
  auto category = Connect(DdqPath(m_dir.path()), CategoryPath(m_dir.path()));
  auto mapping = Connect(DdqPath(m_dir.path()), MappingPath(m_dir.path()));
  ASSERT_NE(category, nullptr);
  ASSERT_NE(mapping, nullptr);
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.name);
    CQbase& db = std::string(c.recordClass) == "PMD" || std::string(c.recordClass) == "PUM" ? *mapping : *category;
    // Filters stay on a connection until they are reset, and the rows share connections. Without
    // this, the C-DUCT filter of one row would still narrow the rows after it.
    EXPECT_TRUE(db.resetFilters());
    for (const auto& [attribute, value] : c.filters) {
      if (const auto* text = std::get_if<std::wstring>(&value))
        EXPECT_TRUE(db.setFilter(attribute, "=", *text));
      else
        EXPECT_TRUE(db.setFilter(attribute, "=", std::get<short>(value)));
    }
    // The comparison is of whole vectors, so a wrong order, a repeated record or an extra one
    // fails as surely as a missing one.
    EXPECT_EQ(WalkMembers(db, c.recordClass), c.expected);
  }
}

TEST_F(OperationsTest, OnlyTheEqualsOperatorIsAccepted) {
  auto db = Connect(DdqPath(m_dir.path()), MappingPath(m_dir.path()));
  ASSERT_NE(db, nullptr);
  // The operator must match exactly: " =" and "= " show that blanks are not trimmed, and "==" that
  // a leading "=" is not enough.
  for (const char* op : {"<", "==", "!=", "", " =", "= ", "LIKE"}) {
    SCOPED_TRACE(op);
    EXPECT_FALSE(db->setFilter(1508, op, std::wstring(L"P-MAT")));
    EXPECT_FALSE(db->setFilter(1100, op, short{1}));
  }
  // A null operator is refused by both the text and the short overload, just as a wrong one is.
  EXPECT_FALSE(db->setFilter(1508, nullptr, std::wstring(L"P-MAT")));
  EXPECT_FALSE(db->setFilter(1100, nullptr, short{1}));
  // Refused filters were not added: the walk is unfiltered.
  EXPECT_EQ(WalkMembers(*db, "PMD").size(), 5u);
}

// The filter applies to the first fetch and not to the steps after it. The walk starts at M2, the
// first P-MAT record, yet goes on to M5, which holds C-DUCT.
TEST_F(OperationsTest, NextRecordStaysInTheClassAndIgnoresFilters) {
  auto db = Connect(DdqPath(m_dir.path()), MappingPath(m_dir.path()));
  ASSERT_NE(db, nullptr);
  db->setFilter(1508, "=", std::wstring(L"P-MAT"));
  ASSERT_TRUE(db->fetchFirstMember("PMD"));
  std::vector<std::wstring> ids{CurrentId(*db)};
  while (db->fetchNextRec()) ids.push_back(CurrentId(*db));
  EXPECT_EQ(ids, (std::vector<std::wstring>{L"M2", L"M3", L"M4", L"M5"}));
  EXPECT_EQ(CurrentId(*db), L"");  // the end leaves no current record

  db->resetFilters();
  ASSERT_TRUE(db->fetchFirstMember("PUM"));
  ASSERT_TRUE(db->fetchNextRec());
  EXPECT_EQ(CurrentId(*db), L"U2");
  // The end is stable: once the class has run out, further calls keep failing and don't start
  // over, whichever way the walk is continued.
  EXPECT_FALSE(db->fetchNextRec());
  EXPECT_FALSE(db->fetchNextRec());
  EXPECT_FALSE(db->fetchNextMember());
}

// Looks records up by class and object id together, through both the wide and the narrow overload.
// After each hit the current id is read back, so a fetch that returns true but lands on the wrong
// record is caught.
TEST_F(OperationsTest, EqualRecordFindsTheObjectIdOfTheClass) {
  auto db = Connect(DdqPath(m_dir.path()), CategoryPath(m_dir.path()));
  ASSERT_NE(db, nullptr);
  EXPECT_TRUE(db->fetchEqualRec("CAT", L"C-PIPE"));
  EXPECT_EQ(CurrentId(*db), L"C-PIPE");
  EXPECT_TRUE(db->fetchEqualRec("CAT", "C-DUCT"));
  EXPECT_EQ(CurrentId(*db), L"C-DUCT");
  // Narrow ids are taken as UTF-8: C3 A9 is U+00E9 and F0 9F 98 80 is U+1F600, the same two
  // characters that the wide id below spells out.
  EXPECT_TRUE(db->fetchEqualRec("CAT", "C-\xC3\xA9\xF0\x9F\x98\x80"));  // UTF-8
  EXPECT_EQ(CurrentId(*db), L"C-\u00e9\U0001F600");
  // The same id in another class of the file is another record.
  EXPECT_TRUE(db->fetchEqualRec("PUM", L"D-HVAC"));
  // DIS also has a record D-HVAC, but DIS has no attribute 1509, so reading it proves that the PUM
  // record is the current one.
  CWsz text;
  EXPECT_TRUE(db->getWsz(1509, text, -1));
  EXPECT_EQ(std::wstring(text), L"an id of another class");

  // Ids match whole and exactly. The near misses differ by class, by case, by a missing last
  // letter and by a trailing blank; P-MAT does exist in PRT, but in the property file, which this
  // connection doesn't read.
  const std::pair<const char*, std::wstring> misses[] = {
      {"CAT", L"D-HVAC"}, {"CAT", L"c-pipe"}, {"CAT", L"C-PIP"}, {"CAT", L"C-PIPE "},
      {"CAT", L""},       {"XYZ", L"C-PIPE"}, {"PRT", L"P-MAT"},
  };
  // The first miss follows a successful fetch, so the empty id shows that a failed lookup clears
  // the current record instead of keeping the old one.
  for (const auto& [recordClass, id] : misses) {
    EXPECT_FALSE(db->fetchEqualRec(recordClass, id));
    EXPECT_EQ(CurrentId(*db), L"");
  }
  EXPECT_FALSE(db->fetchEqualRec(nullptr, L"C-PIPE"));
  // The cast selects the narrow overload, whose null id must be refused before it is read as a
  // string.
  EXPECT_FALSE(db->fetchEqualRec("CAT", static_cast<const char*>(nullptr)));
  EXPECT_FALSE(db->fetchEqualRec("CAT", ""));
}

// A walk goes on after the current record, even when the reader moved the
// connection away and back (as the discipline readers do).
TEST_F(OperationsTest, NextMemberGoesOnFromTheCurrentRecord) {
  // The DIS records stand in the order D-HVAC, D-EL, D-HVAC2. Both halves of the test rest on that
  // order.
  auto db = Connect(DdqPath(m_dir.path()), CategoryPath(m_dir.path()));
  ASSERT_NE(db, nullptr);
  ASSERT_TRUE(db->fetchFirstMember("DIS"));
  ASSERT_TRUE(db->fetchEqualRec("CAT", L"C-DUCT"));
  // Coming back by object id restores the position: the next member is D-EL, the record after
  // D-HVAC, although a CAT record was current in between.
  ASSERT_TRUE(db->fetchEqualRec("DIS", L"D-HVAC"));
  ASSERT_TRUE(db->fetchNextMember());
  EXPECT_EQ(CurrentId(*db), L"D-EL");

  // The filter takes effect with the next walk. Going on from D-EL, which it excludes, must search
  // forward to D-HVAC2 and not return to D-HVAC, the first match.
  db->setFilter(1600, "=", std::wstring(L"HVAC"));
  ASSERT_TRUE(db->fetchFirstMember("DIS"));
  ASSERT_TRUE(db->fetchEqualRec("CAT", L"C-PIPE"));
  ASSERT_TRUE(db->fetchEqualRec("DIS", L"D-EL"));  // a record the filter does not meet
  ASSERT_TRUE(db->fetchNextMember());
  EXPECT_EQ(CurrentId(*db), L"D-HVAC2");
  EXPECT_FALSE(db->fetchNextMember());
}

// A getter that returns false must not touch its output. Each holder starts with a recognisable
// value, and every group of refusals is followed by a check that all of them still have it.
TEST_F(OperationsTest, GettersRefuseAndLeaveTheHolderAsItWas) {
  auto db = Connect(DdqPath(m_dir.path()), CategoryPath(m_dir.path()));
  ASSERT_NE(db, nullptr);
  CWsz text;
  text.assign(L"before");
  short number = 42;
  CWszArray list;
  list.assign({L"before"});
  std::vector<std::wstring> texts{L"before"};
  CByteBuffer bytes;
  bytes.assign({7});
  int count = 42;
  // The captures are by reference, so each call looks at the holders as they are then. For the
  // list and the bytes only the length is compared.
  const auto unchanged = [&] {
    EXPECT_EQ(texts, std::vector<std::wstring>{L"before"});
    EXPECT_EQ(std::wstring(text), L"before");
    EXPECT_EQ(number, 42);
    EXPECT_EQ(list.length(), 1);
    EXPECT_EQ(bytes.dataLen(), 1);
    EXPECT_EQ(count, 42);
  };
  // Takes one attribute number per kind of value; both list getters share the third. This lets
  // each reason for refusal be tried on all five getters with one call.
  const auto allRefused = [&](short wsz, short shortAttr, short listAttr, short bytesAttr) {
    EXPECT_FALSE(db->getWsz(wsz, text, -1));
    EXPECT_FALSE(db->getShort(shortAttr, number));
    EXPECT_FALSE(db->getWszArray(listAttr, list, 100, -1));
    EXPECT_FALSE(db->getTextList(listAttr, texts));
    EXPECT_FALSE(db->getBinaryArray(bytesAttr, bytes, count));
    unchanged();
  };
  // No current record yet.
  allRefused(1503, 1108, 1603, 1605);
  // The object id is no numbered attribute, so its getter needs a check of its own.
  EXPECT_FALSE(db->getObjId(text));
  unchanged();
  // Absent attributes (C-PIPE has only 1600 and 1605).
  ASSERT_TRUE(db->fetchEqualRec("CAT", L"C-PIPE"));
  // The last number is 1500, a text attribute, because 1605 is the only byte attribute of CAT and
  // this record has it.
  allRefused(1503, 1108, 1603, 1500);
  // Values of another type.
  ASSERT_TRUE(db->fetchEqualRec("CAT", L"C-DUCT"));
  // Each getter gets an attribute of CAT of another type: a short read as text, a text as short,
  // bytes as a list and a list as bytes.
  allRefused(1108, 1503, 1605, 1603);
  // Attributes the class does not have.
  allRefused(1114, 1101, 1604, 1604);
  // After a failed fetch there is no current record.
  EXPECT_FALSE(db->fetchEqualRec("CAT", L"nothing"));
  // These four numbers belong to CAT and fit their getters, so the missing record alone accounts
  // for the refusals.
  allRefused(1503, 1108, 1603, 1605);
}

// An empty value differs from an absent one: the getter returns true and empties the holder. The
// holders are filled beforehand, so a getter that succeeds without writing is noticed.
TEST_F(OperationsTest, EmptyValuesArePresent) {
  auto db = Connect(DdqPath(m_dir.path()), CategoryPath(m_dir.path()));
  ASSERT_NE(db, nullptr);
  ASSERT_TRUE(db->fetchEqualRec("DIS", L"D-EL"));
  CWsz text;
  text.assign(L"x");
  EXPECT_TRUE(db->getWsz(1503, text, -1));
  EXPECT_EQ(text.len(), 0);
  EXPECT_EQ(std::wstring(text), L"");
  CWszArray list;
  list.assign({L"x"});
  EXPECT_TRUE(db->getWszArray(1603, list, 100, -1));
  EXPECT_EQ(list.length(), 0);
  // An empty list has no element 0, and asking for it gives null rather than an empty string.
  EXPECT_EQ(list.wszAt(0), nullptr);
  std::vector<std::wstring> texts{L"x"};
  EXPECT_TRUE(db->getTextList(1603, texts));
  EXPECT_TRUE(texts.empty());
  ASSERT_TRUE(db->fetchEqualRec("CAT", L"C-PIPE"));
  CByteBuffer bytes;
  bytes.assign({1, 2});
  int count = 9;
  // The count must go from 9 to 0 and the two old bytes must go, leaving a null data pointer.
  EXPECT_TRUE(db->getBinaryArray(1605, bytes, count));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(bytes.dataLen(), 0);
  EXPECT_EQ(bytes.data(), nullptr);
}

// Takes one connection object through its states: never opened, refused opens, open, closed, and
// open again on other files. The same object is used throughout, so a state left over from one
// step would show in the next.
TEST_F(OperationsTest, ConnectionLifecycle) {
  CQbase db;
  // Nothing works before an open.
  EXPECT_FALSE(db.lockForRead());
  EXPECT_FALSE(db.fetchFirstMember("CAT"));
  EXPECT_FALSE(db.fetchEqualRec("CAT", L"C-DUCT"));
  EXPECT_FALSE(db.fetchNextRec());
  EXPECT_FALSE(db.fetchNextMember());
  // Closing succeeds even with nothing open, and again when repeated below.
  EXPECT_TRUE(db.closeDatabase());

  EXPECT_FALSE(db.openDatabase(DdqPath(m_dir.path()), CategoryPath(m_dir.path()), true));  // read-only store
  EXPECT_FALSE(db.openDatabase(DdqPath(m_dir.path()) + L"x", CategoryPath(m_dir.path()), false));
  EXPECT_FALSE(db.openDatabase(DdqPath(m_dir.path()), CategoryPath(m_dir.path()) + L"x", false));
  EXPECT_FALSE(db.openDatabase(CategoryPath(m_dir.path()), CategoryPath(m_dir.path()), false));  // kinds swapped
  EXPECT_FALSE(db.openDatabase(DdqPath(m_dir.path()), DdqPath(m_dir.path()), false));
  EXPECT_FALSE(db.openDatabase(m_dir.path().wstring(), CategoryPath(m_dir.path()), false));  // a directory
  EXPECT_FALSE(db.openDatabase(L"", L"", false));

  // The same object opens after seven refused attempts, so a failed open leaves nothing behind
  // that hinders the next.
  ASSERT_TRUE(db.openDatabase(DdqPath(m_dir.path()), CategoryPath(m_dir.path()), false));
  EXPECT_TRUE(db.lockForRead());
  // A second lock without a release in between is accepted.
  EXPECT_TRUE(db.lockForRead());
  // This filter is left set on purpose: the walk after reopening must yield all three DIS records,
  // which it could not if the filter survived, since two of them hold HVAC.
  db.setFilter(1600, "=", std::wstring(L"EL"));
  EXPECT_TRUE(db.fetchFirstMember("DIS"));
  EXPECT_TRUE(db.closeDatabase());
  EXPECT_TRUE(db.closeDatabase());
  // The getter takes its holder by reference, and dereferencing the temporary pointer gives one
  // that lives until the call is over.
  EXPECT_FALSE(db.getObjId(*std::make_unique<CWsz>()));
  EXPECT_FALSE(db.fetchEqualRec("CAT", L"C-DUCT"));

  // Reopening on another file drops the filters of before.
  ASSERT_TRUE(db.openDatabase(DdqPath(m_dir.path()), CategoryPath(m_dir.path()), false));
  EXPECT_EQ(WalkMembers(db, "DIS").size(), 3u);
  // Opening without closing first replaces the open pair. P-MAT can't be found through the
  // category file, so the fetch shows that the property file is now being read.
  ASSERT_TRUE(db.openDatabase(DdqPath(m_dir.path()), PropertyPath(m_dir.path()), false));
  EXPECT_TRUE(db.fetchEqualRec("PRT", L"P-MAT"));
}

TEST_F(OperationsTest, DataFilesOfAnotherBuildAreRefused) {
  ScratchDirectory other;
  Publish(other.path(), OtherSampleContent());
  CQbase db;
  // The mismatch is tried both ways round, and then a matching pair from the other directory
  // opens, so it is the pairing that is refused and not that directory's files.
  EXPECT_FALSE(db.openDatabase(DdqPath(m_dir.path()), CategoryPath(other.path()), false));
  EXPECT_FALSE(db.openDatabase(DdqPath(other.path()), MappingPath(m_dir.path()), false));
  EXPECT_TRUE(db.openDatabase(DdqPath(other.path()), MappingPath(other.path()), false));

  // An old dictionary kept aside does not open the data files of the
  // catalogue published after it.
  const std::filesystem::path kept = other.path() / "kept.ddq";
  // The copy has to be taken before the next publish, which replaces the dictionary at the
  // original path.
  std::filesystem::copy_file(DdqPath(other.path()), kept);
  Publish(other.path(), m_content);
  EXPECT_FALSE(db.openDatabase(kept.wstring(), MappingPath(other.path()), false));
}

// The connections of one thread on one dictionary file share what it
// decodes: each goes on reading when the others close, and a dictionary
// file published since is decoded anew, never mistaken for the one open.
TEST_F(OperationsTest, ConnectionsShareOnlyTheDictionaryFileTheyHoldOpen) {
  auto categories = Connect(DdqPath(m_dir.path()), CategoryPath(m_dir.path()));
  auto properties = Connect(DdqPath(m_dir.path()), PropertyPath(m_dir.path()));
  ASSERT_TRUE(categories && properties);
  // Destroying one connection must not take the shared dictionary away from the other, which still
  // needs it to fetch.
  categories.reset();
  EXPECT_TRUE(properties->fetchEqualRec("PRT", L"P-MAT"));
  EXPECT_EQ(CurrentId(*properties), L"P-MAT");
  ASSERT_TRUE(properties->closeDatabase());

  // This connection stays open across the publish, so the old dictionary is still in use when the
  // same path is opened again.
  CQbase old;
  ASSERT_TRUE(old.openDatabase(DdqPath(m_dir.path()), MappingPath(m_dir.path()), false));
  Publish(m_dir.path(), m_content);  // another build: a new dictionary file
  auto fresh = Connect(DdqPath(m_dir.path()), CategoryPath(m_dir.path()));
  // Reusing the old decoded dictionary would set it against a data file of the new build, which is
  // refused, so a successful open shows that the new one was decoded.
  ASSERT_TRUE(fresh) << old.lastStatus().message();
  EXPECT_EQ(WalkMembers(*fresh, "DIS").size(), 3u);
  // The old connection still starts a walk after the publish, from the files it opened before.
  EXPECT_TRUE(old.fetchFirstMember("PMD"));
}

TEST(Dictionary, CatalogIsTheCatalogTable) {
  using enum ValueType;
  // The table is compared in order, classes and attributes alike, so moving an entry fails the
  // test just as adding, dropping or retyping one does.
  const std::vector<std::tuple<std::string, short, ValueType>> table = {
      {"DIS", 1600, Wsz},      {"DIS", 1503, Wsz},   {"DIS", 1500, Wsz},      {"DIS", 1114, Short},
      {"DIS", 1603, WszArray}, {"CAT", 1600, Wsz},   {"CAT", 1503, Wsz},      {"CAT", 1500, Wsz},
      {"CAT", 1108, Short},    {"CAT", 1109, Short}, {"CAT", 1603, WszArray}, {"CAT", 1605, Bytes},
      {"PRT", 1503, Wsz},      {"PRT", 1505, Wsz},   {"PRT", 1500, Wsz},      {"PRT", 1518, Wsz},
      {"PRT", 1101, Short},    {"PRT", 1102, Short}, {"PRT", 1604, Bytes},    {"PRT", 1700, Short},
      {"PRT", 1701, Wsz},      {"PRT", 1702, Wsz},   {"PRT", 1703, WszArray}, {"PRT", 1704, Bytes},
      {"PMD", 1507, Wsz},      {"PMD", 1508, Wsz},   {"PMD", 1509, Wsz},      {"PMD", 1100, Short},
      {"PMD", 1110, Short},    {"PMD", 1111, Short}, {"PUM", 1509, Wsz},      {"PUM", 1111, Short}};
  std::vector<std::tuple<std::string, short, ValueType>> actual;
  for (const ClassDef& c : CatalogDictionary().classes)
    for (const AttributeDef& a : c.attributes) actual.emplace_back(c.name, a.number, a.type);
  EXPECT_EQ(actual, table);
  const Dictionary d = CatalogDictionary();
  ASSERT_NE(d.Find("PMD", 1508), nullptr);
  // Attribute numbers are looked up within a class: 1600 exists in DIS and CAT, but not in PMD.
  EXPECT_EQ(d.Find("PMD", 1600), nullptr);
  EXPECT_EQ(d.FindClass("XYZ"), nullptr);
  std::vector<std::pair<std::string, short>> indexed;
  for (const IndexedAttribute& i : pevo::schema::CatalogLayout().indexed)
    indexed.emplace_back(i.recordClass, i.attribute);
  // An index belongs to a class and attribute pair: 1600 is indexed for DIS but not for CAT, and
  // 1509 for PMD but not for PUM.
  EXPECT_EQ(indexed,
            (std::vector<std::pair<std::string, short>>{{"DIS", 1600}, {"PMD", 1507}, {"PMD", 1508}, {"PMD", 1509}}));
}

}  // namespace
}  // namespace qbase::test
