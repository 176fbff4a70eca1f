// Damaged bytes never give a wrong answer: every byte of every file of a
// small catalogue is flipped in turn, and every query over every key
// either answers exactly as on the sound catalogue or fails. Beside the
// queries, the store itself is read over every record of the damaged file,
// and each of its failures gives the reason "damaged" (or "wrong kind"
// where the damage hits the version or kind field), never "not found".

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "bench/queries/AnswerText.h"
#include "platform/dral/StringUtil.h"
#include "platform/qbase/CQbase.h"
#include "tests/query/QueryFixture.h"

namespace pevo::test {
namespace {

// Every byte natively. Under the emulator that runs the Windows build each
// file open costs many times more, so there a prime stride flips every
// 13th byte, which still reaches every section and every bit position.
#if defined(_WIN32)
constexpr std::size_t kStride = 13;
#else
constexpr std::size_t kStride = 1;
#endif

constexpr const char* kCatalog = R"({
  "category": [
    {"class": "DIS", "id": "D1", "attrs": {"1600": "HV", "1503": "Heating", "1603": ["C1"]}},
    {"class": "DIS", "id": "D2", "attrs": {"1600": "EL", "1503": "Electrical", "1603": ["C3"]}},
    {"class": "CAT", "id": "C1", "attrs": {"1503": "Duct", "1500": "Air ducts", "1603": ["C2"],
      "1605": [{"property": "P1", "allowed": "1"}, {"property": "P2", "allowed": ""}]}},
    {"class": "CAT", "id": "C2", "attrs": {"1503": "Round duct", "1605": [{"property": "P2", "allowed": ""}]}},
    {"class": "CAT", "id": "C3", "attrs": {"1503": "Cable tray", "1108": 1}}
  ],
  "property": [
    {"class": "PRT", "id": "P1", "attrs": {"1503": "Material", "1518": "ValueList",
      "1604": [{"number": 1, "text": "steel"}, {"number": 2, "text": "copper"}]}},
    {"class": "PRT", "id": "P2", "attrs": {"1503": "Width", "1518": "Length", "1101": 1}}
  ],
  "mapping": [
    {"class": "PMD", "id": "M1", "attrs": {"1508": "C1", "1507": "Duct", "1509": "C-STD", "1100": 1, "1110": 0}},
    {"class": "PMD", "id": "M2", "attrs": {"1508": "C3", "1507": "Tray", "1509": "T-STD", "1100": 1, "1110": 0}},
    {"class": "PMD", "id": "M3", "attrs": {"1508": "P1", "1509": "P-STD", "1100": 0, "1110": 0}},
    {"class": "PMD", "id": "M4", "attrs": {"1508": "P1", "1509": "V-STEEL", "1100": 0, "1110": 1, "1111": 1}},
    {"class": "PMD", "id": "M5", "attrs": {"1508": "P2", "1509": "W-STD", "1100": 0, "1110": 0}},
    {"class": "PUM", "id": "U1", "attrs": {"1509": "mm", "1111": 1}},
    {"class": "PUM", "id": "U2", "attrs": {"1509": "m", "1111": 2}}
  ]
})";

constexpr const char* kFiles[] = {"Category.ddq", "Category.qpd", "Property.qpd", "ProductDbToPEVO.qpd"};

// One query with one key: its answer as text, or "false".
using Query = std::function<std::wstring(IPevoCategoryInfoUtils&)>;

template <class Answer>
std::wstring TextOf(bool found, const Answer& answer) {
  if (!found) return L"false";
  bench::AnswerText text;
  text(answer);
  return text.text();
}

// The nine operations over every key of the catalogue, and a miss each.
std::vector<Query> EveryQuery() {
  std::vector<Query> queries;
  queries.push_back([](IPevoCategoryInfoUtils& s) {
    std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>> all;
    return TextOf(s.GetDisciplineInfoList(all), all);
  });
  queries.push_back([](IPevoCategoryInfoUtils& s) {
    std::map<std::wstring, short> units;
    return TextOf(s.GetPevoUnitInformation(units), units);
  });
  for (const wchar_t* code : {L"HV", L"EL", L"XX"})
    queries.push_back([code](IPevoCategoryInfoUtils& s) {
      dral::OwnerPtr<IPevoDisciplineInfo> discipline;
      return TextOf(s.GetDisciplineInfo(code, discipline), discipline);
    });
  for (const wchar_t* id : {L"C1", L"C2", L"C3", L"CX"})
    queries.push_back([id](IPevoCategoryInfoUtils& s) {
      dral::OwnerPtr<IPevoCategoryInfo> category;
      return TextOf(s.GetCategoryInfo(id, category), category);
    });
  for (const wchar_t* name : {L"Duct", L"Tray", L"None"})
    queries.push_back([name](IPevoCategoryInfoUtils& s) {
      dral::OwnerPtr<IPevoCategoryInfo> category;
      return TextOf(s.GetCategoryInfoByMappedName(name, category), category);
    });
  for (const wchar_t* code : {L"C-STD", L"T-STD", L"P-STD", L"X-STD"})
    queries.push_back([code](IPevoCategoryInfoUtils& s) {
      dral::OwnerPtr<IPevoCategoryInfo> category;
      return TextOf(s.GetCategoryInfoByStandardCode(code, category), category);
    });
  for (const wchar_t* code : {L"P-STD", L"W-STD", L"C-STD", L"X-STD"})
    queries.push_back([code](IPevoCategoryInfoUtils& s) {
      dral::OwnerPtr<IPevoPropertyInfo> property;
      return TextOf(s.GetPropertyInfoByStandardCode(code, property), property);
    });
  for (const wchar_t* id : {L"C1", L"C3", L"P1", L"CX"})
    queries.push_back([id](IPevoCategoryInfoUtils& s) {
      std::wstring code;
      return TextOf(s.GetStandardCodeByCategoryGuid(id, code), code);
    });
  for (const auto& [id, value] : {std::pair{L"P1", -1}, {L"P1", 1}, {L"P2", -1}, {L"PX", -1}})
    queries.push_back([id, value](IPevoCategoryInfoUtils& s) {
      std::wstring code;
      return TextOf(s.GetStandardCodeByPropertyGuid(id, code, value), code);
    });
  return queries;
}

std::vector<std::wstring> AskAll(IPevoCategoryInfoUtils& service, const std::vector<Query>& queries) {
  std::vector<std::wstring> answers;
  for (const Query& query : queries) answers.push_back(query(service));
  return answers;
}

// What reading the store gives: per call, the object id found, or the kind
// of failure; every record of every class of every data file.
struct StoreRead {
  std::vector<std::string> calls;
  std::vector<qbase::StatusKind> kinds;  // per call; Ok when it succeeded
};

const char* const kClasses[] = {"DIS", "CAT", "PRT", "PMD", "PUM"};

void Note(StoreRead& read, CQbase& db, bool ok, const std::string& call) {
  CWsz id;
  read.calls.push_back(call + (ok && db.getObjId(id) ? " " + dral::StringUtil::ToUtf8(std::wstring(id)) : ""));
  read.kinds.push_back(ok ? qbase::StatusKind::Ok : db.lastStatus().kind());
}

// Walks every class of one data file, then looks up each id the sound file
// holds (ids).
StoreRead ReadStore(const std::filesystem::path& dir, const char* qpd, const std::vector<std::wstring>& ids) {
  StoreRead read;
  CQbase db;
  const bool opened =
      db.openDatabase((dir / "Category.ddq").wstring(), (dir / qpd).wstring(), false) && db.lockForRead();
  Note(read, db, opened, "open");
  if (!opened) return read;
  for (const char* c : kClasses) {
    db.resetFilters();
    int step = 0;
    for (bool found = db.fetchFirstMember(c); step < 64; found = db.fetchNextMember(), ++step) {
      Note(read, db, found, std::string("walk ") + c);
      if (!found) break;
    }
    for (const std::wstring& id : ids) Note(read, db, db.fetchEqualRec(c, id), std::string("equal ") + c);
  }
  return read;
}

std::vector<std::wstring> IdsOf(const StoreRead& read) {
  std::vector<std::wstring> ids;
  for (std::size_t i = 0; i < read.calls.size(); ++i)
    if (read.kinds[i] == qbase::StatusKind::Ok && read.calls[i].starts_with("walk "))
      ids.push_back(dral::StringUtil::ToWString(read.calls[i].substr(read.calls[i].find(' ', 5) + 1)));
  return ids;
}

class PageDamageTest : public QueryTest {};

TEST_F(PageDamageTest, EveryFlippedByteGivesTheSoundAnswerOrAFailureNeverAWrongAnswer) {
  Build(kCatalog);
  const std::vector<Query> queries = EveryQuery();
  const std::vector<std::wstring> sound = AskAll(Service(), queries);
  // One miss per operation that takes a key, and a key of the other kind
  // (category or property) for those that take one kind only; every other
  // key is found.
  EXPECT_EQ(std::count(sound.begin(), sound.end(), L"false"), 10);

  std::size_t variants = 0;
  std::size_t failedQueries = 0;
  std::size_t wrongAnswers = 0;
  for (const char* name : kFiles) {
    const auto path = CatalogDir() / name;
    const std::vector<char> original = ReadBytes(path);
    // The data file whose store reads are checked: the damaged one, or any
    // one with a damaged dictionary.
    const char* qpd = std::string(name).ends_with(".qpd") ? name : "ProductDbToPEVO.qpd";
    const StoreRead soundRead = ReadStore(CatalogDir(), qpd, {});
    const std::vector<std::wstring> ids = IdsOf(soundRead);
    const StoreRead soundStore = ReadStore(CatalogDir(), qpd, ids);
    for (std::size_t at = 0; at < original.size(); at += kStride) {
      std::vector<char> damaged = original;
      damaged[at] = static_cast<char>(damaged[at] ^ (1 << (at % 8)));
      WriteBytes(path, damaged);
      ++variants;
      const std::vector<std::wstring> answers = AskAll(Service(), queries);
      for (std::size_t q = 0; q < queries.size(); ++q) {
        if (answers[q] == sound[q]) continue;
        if (answers[q] == L"false") {
          ++failedQueries;
          continue;
        }
        ++wrongAnswers;
        ADD_FAILURE() << name << " byte " << at << " query " << q << " answered wrongly:\n"
                      << dral::StringUtil::ToUtf8(answers[q]) << "instead of\n"
                      << dral::StringUtil::ToUtf8(sound[q]);
      }
      const StoreRead store = ReadStore(CatalogDir(), qpd, ids);
      // Up to the first call that differs the reads agree; that call
      // failed for the damage.
      std::size_t i = 0;
      while (i < store.calls.size() && i < soundStore.calls.size() && store.calls[i] == soundStore.calls[i] &&
             store.kinds[i] == soundStore.kinds[i])
        ++i;
      if (i < store.calls.size()) {
        const qbase::StatusKind kind = store.kinds[i];
        EXPECT_TRUE(kind == qbase::StatusKind::Damaged || kind == qbase::StatusKind::WrongKind)
            << name << " byte " << at << ": " << store.calls[i] << " failed with kind " << static_cast<int>(kind)
            << " where the sound file gives " << (i < soundStore.calls.size() ? soundStore.calls[i] : "nothing");
      }
    }
    WriteBytes(path, original);
  }
  EXPECT_EQ(wrongAnswers, 0u);
  EXPECT_GT(failedQueries, variants);  // the damage was seen, not stepped round
  EXPECT_EQ(AskAll(Service(), queries), sound);
}

}  // namespace
}  // namespace pevo::test
