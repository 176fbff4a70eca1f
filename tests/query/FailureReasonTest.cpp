// Why an operation returned false, as a host reads it from this thread's
// status: each reason on a catalogue spoilt for it, every operation on
// every kind of path, and one status per thread.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "interface/PevoCategoryInfoFilePath.h"
#include "interface/PevoLastStatus.h"
#include "platform/dral/StringUtil.h"
#include "tests/query/QueryFixture.h"
#include "tests/support/StoreReseal.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"

namespace pevo::test {
namespace {

namespace fs = std::filesystem;

// The records form one chain by attribute 1603, D1 to C1 to C2, with P1 hanging on C1, so a read
// that starts at the discipline passes through both categories. M2 gives P1 its own code and M3
// the code of its value 1. Value 2 has no record, and the miss in GetStandardCodeByPropertyGuid
// relies on that.
constexpr const char* kCatalog = R"({
  "category": [
    {"class": "DIS", "id": "D1", "attrs": {"1600": "HV", "1503": "Heating", "1603": ["C1"]}},
    {"class": "CAT", "id": "C1", "attrs": {"1503": "Duct", "1603": ["C2"], "1605": [{"property": "P1"}]}},
    {"class": "CAT", "id": "C2", "attrs": {"1503": "Round duct"}}
  ],
  "property": [
    {"class": "PRT", "id": "P1", "attrs": {"1503": "Material", "1518": "ValueList",
      "1604": [{"number": 1, "text": "steel"}]}}
  ],
  "mapping": [
    {"class": "PMD", "id": "M1", "attrs": {"1508": "C1", "1507": "Duct", "1509": "C-STD", "1100": 1, "1110": 0}},
    {"class": "PMD", "id": "M2", "attrs": {"1508": "P1", "1509": "P-STD", "1100": 0, "1110": 0}},
    {"class": "PMD", "id": "M3", "attrs": {"1508": "P1", "1509": "V-STEEL", "1100": 0, "1110": 1, "1111": 1}},
    {"class": "PUM", "id": "U1", "attrs": {"1509": "mm", "1111": 1}}
  ]
})";

// One operation of the service, called with a key that the catalogue above
// answers or, with answerable false, one that it does not hold.
using Operation = std::function<bool(IPevoCategoryInfoUtils&, bool answerable)>;

// The two operations without a key ignore answerable and would succeed even when called with
// false, so hasKey keeps the not-found check away from them.
struct NamedOperation {
  const char* name;
  Operation call;
  bool hasKey;  // false: the operation takes no key, so it cannot miss one
};

// Tests pick entries by position: 2 is GetCategoryInfo, 5 GetPropertyInfoByStandardCode, 6
// GetStandardCodeByCategoryGuid and 8 GetPevoUnitInformation. A new operation therefore belongs at
// the end; put in between, it would silently change what those tests call.
const std::vector<NamedOperation>& Operations() {
  static const std::vector<NamedOperation> operations = {
      {"GetDisciplineInfoList",
       [](IPevoCategoryInfoUtils& s, bool) {
         std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>> disciplines;
         return s.GetDisciplineInfoList(disciplines);
       },
       false},
      {"GetDisciplineInfo",
       [](IPevoCategoryInfoUtils& s, bool answerable) {
         dral::OwnerPtr<IPevoDisciplineInfo> discipline;
         return s.GetDisciplineInfo(answerable ? L"HV" : L"NOPE", discipline);
       },
       true},
      {"GetCategoryInfo",
       [](IPevoCategoryInfoUtils& s, bool answerable) {
         dral::OwnerPtr<IPevoCategoryInfo> category;
         return s.GetCategoryInfo(answerable ? L"C1" : L"NOPE", category);
       },
       true},
      {"GetCategoryInfoByMappedName",
       [](IPevoCategoryInfoUtils& s, bool answerable) {
         dral::OwnerPtr<IPevoCategoryInfo> category;
         return s.GetCategoryInfoByMappedName(answerable ? L"Duct" : L"NOPE", category);
       },
       true},
      {"GetCategoryInfoByStandardCode",
       [](IPevoCategoryInfoUtils& s, bool answerable) {
         dral::OwnerPtr<IPevoCategoryInfo> category;
         return s.GetCategoryInfoByStandardCode(answerable ? L"C-STD" : L"NOPE", category);
       },
       true},
      {"GetPropertyInfoByStandardCode",
       [](IPevoCategoryInfoUtils& s, bool answerable) {
         dral::OwnerPtr<IPevoPropertyInfo> property;
         return s.GetPropertyInfoByStandardCode(answerable ? L"P-STD" : L"NOPE", property);
       },
       true},
      {"GetStandardCodeByCategoryGuid",
       [](IPevoCategoryInfoUtils& s, bool answerable) {
         std::wstring code;
         return s.GetStandardCodeByCategoryGuid(answerable ? L"C1" : L"NOPE", code);
       },
       true},
      {"GetStandardCodeByPropertyGuid",
       [](IPevoCategoryInfoUtils& s, bool answerable) {
         std::wstring code;
         // The miss lies in the value number, not in the id: P1 exists, but no mapping record
         // gives a code for its value 2.
         return s.GetStandardCodeByPropertyGuid(L"P1", code, answerable ? 1 : 2);
       },
       true},
      {"GetPevoUnitInformation",
       [](IPevoCategoryInfoUtils& s, bool) {
         std::map<std::wstring, short> units;
         return s.GetPevoUnitInformation(units);
       },
       false},
  };
  return operations;
}

// Status messages are wide, while the expected parts and the test output are narrow, so messages
// pass through here before they are searched or printed.
std::string Utf8(const std::wstring& text) { return dral::StringUtil::ToUtf8(text); }

class FailureReasonTest : public QueryTest {
protected:
  // A copy of the built catalogue that a case may spoil, made the library's
  // catalogue.
  fs::path FreshCopy() {
    const fs::path copy = m_copies / "catalog";
    // The copy of the case before, spoilt or even deleted, has to go first: fs::copy fails on a
    // file that already exists. On the first call there is nothing to remove, which is no error.
    fs::remove_all(copy);
    fs::copy(CatalogDir(), copy);
    PevoCategoryInfoFilePath::SetCatalogDirectory(copy.wstring());
    return copy;
  }

  // Holds the copy in "catalog" and, for one case, a second build in "other"; side by side, so
  // that FreshCopy does not delete the second.
  ScratchDirectory m_copies;
};

TEST_F(FailureReasonTest, EachReasonIsTheStatusWithAMessageNamingTheFile) {
  Build(kCatalog);
  const auto& ops = Operations();
  // The lambdas in the table capture these by reference. That holds because Operations() returns a
  // static list and the lambdas run within this test.
  const NamedOperation& units = ops[8];
  const NamedOperation& category = ops[2];
  const NamedOperation& categoryCode = ops[6];
  // A row spoils a fresh copy, makes one call and expects one kind. The parts must all occur in
  // the message; a row without parts expects an empty message instead.
  const struct {
    const char* what;
    std::function<void(const fs::path&)> spoil;
    std::function<bool(IPevoCategoryInfoUtils&)> call;
    PevoStatusKind kind;
    std::vector<std::string> messageParts;
  } cases[] = {
      {"found", [](const fs::path&) {}, [&](auto& s) { return category.call(s, true); }, PevoStatusKind::Found, {}},
      {"a category id that is not there",
       [](const fs::path&) {},
       [&](auto& s) { return category.call(s, false); },
       PevoStatusKind::NotFound,
       {"Category.qpd", "\"NOPE\""}},
      {"a standard code that is not there",
       [](const fs::path&) {},
       [](IPevoCategoryInfoUtils& s) {
         dral::OwnerPtr<IPevoCategoryInfo> found;
         return s.GetCategoryInfoByStandardCode(L"NOPE", found);
       },
       PevoStatusKind::NotFound,
       {"ProductDbToPEVO.qpd", "standard code \"NOPE\""}},
      {"the directory is missing",
       [](const fs::path& dir) { fs::remove_all(dir); },
       [&](auto& s) { return units.call(s, true); },
       PevoStatusKind::NoCatalog,
       {"Category.ddq"}},
      {"one file is missing",
       [](const fs::path& dir) { fs::remove(dir / "Property.qpd"); },
       [&](auto& s) { return category.call(s, true); },
       PevoStatusKind::NoCatalog,
       {"Property.qpd"}},
      // A directory stands in for an unreadable file: a file of mode 000
      // is readable for root, as the tests may run.
      {"a directory in a file's place",
       [](const fs::path& dir) {
         // The file has to go first, since create_directory does not put a directory in place of
         // an existing file.
         fs::remove(dir / "Category.qpd");
         fs::create_directory(dir / "Category.qpd");
       },
       [&](auto& s) { return category.call(s, true); },
       PevoStatusKind::Unreadable,
       {"Category.qpd"}},
      {"a flipped byte in the dictionary's checksummed section",
       [](const fs::path& dir) {
         std::vector<char> bytes = ReadBytes(dir / "Category.ddq");
         // XOR with a value other than zero changes the byte whatever it held, so the damage is
         // real for any content of the last byte.
         bytes.back() = static_cast<char>(bytes.back() ^ 0x5A);
         WriteBytes(dir / "Category.ddq", bytes);
       },
       [&](auto& s) { return units.call(s, true); },
       PevoStatusKind::Damaged,
       {"Category.ddq", "checksum"}},
      {"the dictionary in a data file's place",
       [](const fs::path& dir) { WriteBytes(dir / "ProductDbToPEVO.qpd", ReadBytes(dir / "Category.ddq")); },
       [&](auto& s) { return categoryCode.call(s, true); },
       PevoStatusKind::Damaged,
       {"ProductDbToPEVO.qpd"}},
      {"a data file of another build, which has its own dictionary",
       [this](const fs::path& dir) {
         const fs::path other = m_copies / "other";
         nlohmann::json another = nlohmann::json::parse(kCatalog);
         // Index 2 is C2, so the two builds differ in a category text and P1 is the same in both.
         // The copied property file is whole in itself; what gives it away is that it belongs to
         // the other build's dictionary.
         another["category"][2]["attrs"]["1503"] = "Oval duct";
         catalog::BuildCatalog(SourceDocument(another), other);
         WriteBytes(dir / "Property.qpd", ReadBytes(other / "Property.qpd"));
       },
       [&](auto& s) { return category.call(s, true); },
       PevoStatusKind::Damaged,
       {"Property.qpd", "another dictionary"}},
      {"a value number above 32767",
       [](const fs::path&) {},
       [](IPevoCategoryInfoUtils& s) {
         std::wstring code;
         // 32768 is the first number past the range of a signed 16-bit value. It must be refused
         // as a bad argument, unlike the value 2 in Operations(), which is in range and merely not
         // found.
         return s.GetStandardCodeByPropertyGuid(L"P1", code, 32768);
       },
       PevoStatusKind::BadArgument,
       {"32768"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Must come before the call: FreshCopy also points the library at the copy, which undoes the
    // damage of the previous row.
    c.spoil(FreshCopy());
    EXPECT_EQ(c.call(Service()), c.kind == PevoStatusKind::Found);
    // Taken as a copy right after the call, because the next operation on this thread replaces the
    // status.
    const PevoStatus status = PevoLastStatus();
    EXPECT_EQ(status.kind, c.kind) << PevoStatusKindName(status.kind) << ": " << Utf8(status.message);
    EXPECT_EQ(PevoLastStatusKind(), c.kind);
    if (c.messageParts.empty()) {
      EXPECT_EQ(status.message, L"");
    }
    // Parts are searched for rather than whole messages compared, so the wording may change as
    // long as the file and the detail are still named.
    for (const std::string& part : c.messageParts)
      EXPECT_NE(Utf8(status.message).find(part), std::string::npos) << part << " not in " << Utf8(status.message);
  }
}

// A status left by an earlier call never survives the next one: each of the
// nine operations replaces it, on success, on a missing key and on a
// missing catalogue.
TEST_F(FailureReasonTest, EveryOperationSetsTheStatusOnEveryPath) {
  Build(kCatalog);
  for (const NamedOperation& op : Operations()) {
    SCOPED_TRACE(op.name);
    // Busy is a kind that no call here should give. An operation that forgot to set the status
    // would leave it standing and fail the next check.
    SetPevoLastStatus(PevoStatusKind::Busy, "left by an earlier call");
    EXPECT_TRUE(op.call(Service(), true));
    EXPECT_EQ(PevoLastStatusKind(), PevoStatusKind::Found);
    EXPECT_EQ(PevoLastStatus().message, L"");
    if (op.hasKey) {
      // Planted again, since the successful call has replaced the first one with Found.
      SetPevoLastStatus(PevoStatusKind::Busy, "left by an earlier call");
      EXPECT_FALSE(op.call(Service(), false));
      EXPECT_EQ(PevoLastStatusKind(), PevoStatusKind::NotFound) << Utf8(PevoLastStatus().message);
    }
  }
  UseMissingCatalog();
  for (const NamedOperation& op : Operations()) {
    SCOPED_TRACE(op.name);
    SetPevoLastStatus(PevoStatusKind::Busy, "left by an earlier call");
    // Called with the answerable key, so that the failure can come from the missing catalogue
    // alone and not from a missing key.
    EXPECT_FALSE(op.call(Service(), true));
    EXPECT_EQ(PevoLastStatusKind(), PevoStatusKind::NoCatalog) << Utf8(PevoLastStatus().message);
  }
}

// A record that decodes no more, met in the middle of a read (a sub-category
// here), fails the whole read as damaged instead of leaving the record out.
TEST_F(FailureReasonTest, ADamagedRecordMetInTheMiddleOfAReadFailsTheRead) {
  Build(kCatalog);
  const fs::path dir = FreshCopy();
  std::vector<char> bytes = ReadBytes(dir / "Category.qpd");
  // "Round duct" in UTF-16LE: its first character made U+0000, which no
  // stored text may hold; the checksums are made to agree again.
  const std::string round("R\0o\0u\0n\0d\0 \0d\0u\0c\0t\0", 20);
  // The pattern is 10 characters of two bytes each. Its length of 20 is passed explicitly because
  // a string made from the bare literal would end at the first NUL, right after the R.
  const auto at = std::search(bytes.begin(), bytes.end(), round.begin(), round.end());
  // Has to be an ASSERT: the next line writes through the iterator, which must not be the end.
  ASSERT_NE(at, bytes.end());
  *at = 0;
  // Without new checksums the file would be refused for a checksum that disagrees, and the read
  // would never get as far as decoding the record. The bytes are resealed in place, then written
  // back.
  qbase::test::ResealFile({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()});
  WriteBytes(dir / "Category.qpd", bytes);

  dral::OwnerPtr<IPevoCategoryInfo> category;
  // C1 itself is intact; the read fails when it follows 1603 to C2, whose name was spoilt.
  EXPECT_FALSE(Service().GetCategoryInfo(L"C1", category));
  EXPECT_EQ(PevoLastStatusKind(), PevoStatusKind::Damaged) << Utf8(PevoLastStatus().message);
  std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>> disciplines;
  // Reaches the same record one level deeper, from D1 through C1 to C2.
  EXPECT_FALSE(Service().GetDisciplineInfoList(disciplines));
  EXPECT_EQ(PevoLastStatusKind(), PevoStatusKind::Damaged);
  // The records the read does not meet still answer.
  EXPECT_TRUE(Operations()[5].call(Service(), true));
}

TEST_F(FailureReasonTest, EachThreadHasItsOwnStatus) {
  Build(kCatalog);
  // Leaves NotFound on the main thread. The other thread then succeeds, and if the two shared one
  // status, the last check would see its Found.
  EXPECT_FALSE(Operations()[2].call(Service(), false));
  // Joined at once, so the checks run strictly one after the other and the last one comes after
  // the other thread's success.
  std::thread([&] {
    EXPECT_EQ(PevoLastStatusKind(), PevoStatusKind::Found);  // nothing ran on this thread yet
    EXPECT_TRUE(Operations()[2].call(Service(), true));
  }).join();
  EXPECT_EQ(PevoLastStatusKind(), PevoStatusKind::NotFound);
}

}  // namespace
}  // namespace pevo::test
