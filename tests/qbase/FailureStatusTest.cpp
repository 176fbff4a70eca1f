// Every failure of the store says what kind it is and why: CQbase keeps the
// status of its last failure, and the whole-store operations return theirs.

#include <functional>

#include "tests/qbase/StoreFixture.h"

namespace qbase::test {
namespace {

namespace fs = std::filesystem;

using FailureStatusTest = SampleCatalogTest;

// Turns a wide path into the narrow form in which the status messages hold it, so that the
// expected texts can be put together from the same paths the connection is given.
std::string Utf8(const std::wstring& path) { return fs::path(path).string(); }

TEST_F(FailureStatusTest, ARefusedOpenSaysWhyAndWhere) {
  ScratchDirectory other;
  Publish(other.path(), OtherSampleContent());
  const std::wstring ddq = DdqPath(m_dir.path());
  const std::wstring qpd = CategoryPath(m_dir.path());
  const fs::path damaged = m_dir.path() / "damaged.ddq";
  std::vector<std::uint8_t> bytes = ReadBytes(ddq);
  // The exclusive or with 0xFF flips every bit, so the byte is certain to change whatever it held.
  // The result goes to a file of its own, which leaves the sound dictionary in place for the other
  // cases.
  bytes.back() ^= 0xFF;  // in the dictionary section, whose checksum the open checks
  WriteBytes(damaged, bytes);
  WriteBytes(m_dir.path() / "short.ddq", {1, 2, 3});
  struct Case {
    const char* name;
    std::wstring ddq;
    std::wstring qpd;
    bool forUpdate;
    StatusKind kind;
    std::string message;
  };
  // Each case spoils one argument and keeps the others sound, so only one reason for refusal
  // exists. The message is a part to be found, not the whole text: the directory case stops after
  // the path and colon, leaving the rest open.
  const Case cases[] = {
      {"read-only store", ddq, qpd, true, StatusKind::Refused, "the store is read-only"},
      {"no dictionary", ddq + L"x", qpd, false, StatusKind::NoSuchFile, Utf8(ddq) + "x: no such file"},
      {"no data file", ddq, qpd + L"x", false, StatusKind::NoSuchFile, Utf8(qpd) + "x: no such file"},
      {"a directory", m_dir.path().wstring(), qpd, false, StatusKind::Unreadable, Utf8(m_dir.path().wstring()) + ": "},
      {"kinds swapped", qpd, qpd, false, StatusKind::WrongKind, "not a dictionary (DDQ) file (kind 2)"},
      {"not a store file", (m_dir.path() / "short.ddq").wstring(), qpd, false, StatusKind::WrongKind,
       "not a store file (no store magic)"},
      {"damaged dictionary", damaged.wstring(), qpd, false, StatusKind::Damaged,
       Utf8(damaged.wstring()) + ": dictionary section checksum mismatch"},
      {"another build", ddq, CategoryPath(other.path()), false, StatusKind::OtherDictionary,
       Utf8(CategoryPath(other.path())) + ": built with another dictionary (fingerprint mismatch)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new connection for each case, so that a status left by the case before cannot satisfy the
    // checks.
    CQbase db;
    EXPECT_FALSE(db.openDatabase(c.ddq, c.qpd, c.forUpdate));
    EXPECT_EQ(db.lastStatus().kind(), c.kind);
    EXPECT_NE(db.lastStatus().message().find(c.message), std::string::npos) << db.lastStatus().message();
    // Stays last because this call fails too, and its own reason would replace the status of the
    // refused open.
    EXPECT_FALSE(db.lockForRead());  // closed
  }
}

TEST_F(FailureStatusTest, AFailedCallKeepsItsReasonUntilTheNextFailure) {
  CQbase db;
  CWsz text;
  // The steps share one connection and depend on their order: the first two need it closed, the
  // third opens it, and getObjId needs that no fetch has succeeded yet. An empty Status marks a
  // step that must succeed.
  const std::pair<std::function<bool()>, Status> steps[] = {
      {[&] { return db.fetchFirstMember("CAT"); }, Status::NotFound("the connection is not open")},
      {[&] { return db.lockForRead(); }, Status::Refused("the connection is not open")},
      {[&] { return db.openDatabase(DdqPath(m_dir.path()), CategoryPath(m_dir.path()), false); }, {}},
      {[&] { return db.setFilter(1600, "<", std::wstring(L"EL")); },
       Status::Refused("only the operator \"=\" is accepted")},
      {[&] { return db.fetchFirstMember("PRT"); }, Status::NotFound("the data file holds no record of class PRT")},
      {[&] { return db.getObjId(text); }, Status::NotFound("there is no current record")},
      {[&] { return db.fetchEqualRec("CAT", L"C-DUCT"); }, {}},
      {[&] { return db.getShort(1503, *std::make_unique<short>()); },
       Status::NotFound("the current record has no short attribute 1503")},
      {[&] { return db.fetchEqualRec("CAT", L"C-NONE"); },
       Status::NotFound("class CAT has no record of that object id")},
      {[&] { return db.fetchEqualRec("CAT", L"C-PIPE") && db.fetchNextRec() && db.fetchNextRec(); },
       Status::NotFound("no further record of class CAT meets the request")},
  };
  // Holds the last failure expected so far, and successful steps leave it alone. After
  // openDatabase succeeds, for instance, the connection must still report Refused with "the
  // connection is not open", the reason of the lockForRead before it.
  Status expected;
  for (const auto& [call, failure] : steps) {
    SCOPED_TRACE(failure.message());
    EXPECT_EQ(call(), failure.ok());
    if (!failure.ok()) expected = failure;
    EXPECT_EQ(db.lastStatusKind(), expected.kind());  // asked first, while the reason may still wait to be worded
    EXPECT_EQ(db.lastStatus().kind(), expected.kind());
    EXPECT_EQ(db.lastStatus().message(), expected.message());
  }
}

TEST_F(FailureStatusTest, VerifyAndReadNameTheFileAndTheKindOfEachProblem) {
  fs::remove(fs::path(PropertyPath(m_dir.path())));
  // Two bytes are too few to be a store file, so this file is present but of the wrong kind, while
  // the removed one is missing.
  WriteBytes(MappingPath(m_dir.path()), {0x89, 'Q'});
  const std::vector<Status> problems = VerifyStore(m_dir.path(), pevo::schema::CatalogFiles());
  // An ASSERT, because the lines below index both elements. The count of two also shows that the
  // verification goes on after the first problem and that the untouched files add none.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].kind(), StatusKind::NoSuchFile);
  EXPECT_EQ(problems[0].message(), "Property.qpd: missing or unreadable");
  EXPECT_EQ(problems[1].kind(), StatusKind::WrongKind);
  EXPECT_EQ(problems[1].message(), "ProductDbToPEVO.qpd: not a store file (no store magic)");
  // Reading returns a single status, and it must be the first problem in the order in which the
  // verification lists them.
  const Status read = ReadStatus(m_dir.path());
  EXPECT_EQ(read.kind(), problems[0].kind());
  EXPECT_EQ(read.message(), problems[0].message());
}

}  // namespace
}  // namespace qbase::test
