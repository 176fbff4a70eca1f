// Eight threads run all nine operations while the catalogue is republished
// with alternating content. Every answer must come whole from one of the two
// catalogues: all texts of an answer carry the same generation mark, and the
// tree has that generation's shape.
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <chrono>
#include <iostream>

#include "interface/IPevoCategoryInfoFactory.h"
#include "interface/PevoCategoryInfoFilePath.h"
#include "tests/query/QueryFixture.h"
#include "tests/support/AwaitCount.h"
#if !defined(_WIN32)
#  include "tests/support/PathSwitcher.h"
#endif
#include "tools/pevo-catalog/recordsource/CatalogSource.h"

namespace pevo::test {
namespace {

// Generation B adds the sub-category C3.
constexpr const char* kGeneration = R"({
  "category": [
    {"class": "DIS", "id": "D1", "attrs": {"1600": "HV", "1503": "Heating@M", "1603": ["C1"]}},
    {"class": "CAT", "id": "C1", "attrs": {"1503": "Duct@M", "1603": SUBS,
      "1605": [{"property": "P1", "allowed": "1;2"}]}},
    {"class": "CAT", "id": "C2", "attrs": {"1503": "Round@M"}},
    {"class": "CAT", "id": "C3", "attrs": {"1503": "Square@M"}}
  ],
  "property": [
    {"class": "PRT", "id": "P1", "attrs": {"1503": "Material@M", "1518": "ValueList",
      "1604": [{"number": 1, "text": "steel@M"}, {"number": 2, "text": "copper@M"}, {"number": 3, "text": "zinc@M"}]}}
  ],
  "mapping": [
    {"class": "PMD", "id": "M1", "attrs": {"1508": "C1", "1507": "Duct", "1509": "C-STD", "1100": 1, "1110": 0}},
    {"class": "PMD", "id": "M2", "attrs": {"1508": "C2", "1507": "Round@M", "1509": "C2@M", "1100": 1, "1110": 0}},
    {"class": "PMD", "id": "M3", "attrs": {"1508": "P1", "1507": "Mat@M", "1509": "P-STD", "1100": 0, "1110": 0}},
    {"class": "PMD", "id": "M4", "attrs": {"1508": "P1", "1509": "V1@M", "1100": 0, "1110": 1, "1111": 1}},
    {"class": "PUM", "id": "U1", "attrs": {"1509": "mm@M", "1111": 1}},
    {"class": "PUM", "id": "U2", "attrs": {"1509": "m@M", "1111": 2}}
  ]
})";

// Both generations come from one template, so they differ just in the marks and in the children of
// C1. The template is not valid JSON until SUBS has been replaced, so parsing comes last.
nlohmann::json Generation(char mark) {
  std::string text = kGeneration;
  const std::string subs = mark == 'A' ? R"(["C2"])" : R"(["C2", "C3"])";
  text.replace(text.find("SUBS"), 4, subs);
  // Each replacement turns a match such as "Duct@M" into "Duct@A", so searching again from the
  // same position moves on to the next one. A mark of 'M' would match itself forever.
  for (auto at = text.find("@M"); at != std::string::npos; at = text.find("@M", at)) text[at + 1] = mark;
  return SourceDocument(nlohmann::json::parse(text));
}

// The generation marks found in the texts of one answer, with what is wrong.
class Answer {
public:
  // The mark must be the last character, right after the first '@': in "Duct@A" the '@' is at 4
  // and 4 + 2 equals the length 6. Any other text is a fault, so only texts that the template
  // marks may be passed here.
  void Text(const std::wstring& text) {
    const auto at = text.find(L'@');
    if (at == std::wstring::npos || at + 2 != text.size()) {
      Fault(L"unmarked text '" + text + L"'");
    } else {
      m_marks.insert(text[at + 1]);
    }
  }
  void Check(bool condition, const std::wstring& what) {
    if (!condition) Fault(what);
  }
  void Property(const IPevoPropertyInfo& property) {
    Text(property.GetName());
    Text(property.GetMappedId());
    // This code is the same in both generations and has no mark, so it is compared directly
    // instead of going through Text.
    Check(property.GetStandardCode() == L"P-STD", L"property code");
    for (const auto& [number, text] : property.GetEnumValueList()) Text(text);
    for (const auto& [code, number] : property.GetEnumValueStandardCodeList()) Text(code);
  }
  void Category(const IPevoCategoryInfo& category) {
    // Only the name is taken, because the mapped name and code of C1, "Duct" and "C-STD", carry no
    // mark and Text would report them. The recursion below brings in the marks of the whole
    // subtree.
    Text(category.GetName());
    for (const auto& [id, child] : category.GetCategoryInfoList()) Category(*child);
    for (const auto& [id, property] : category.GetPropertyInfoList()) Property(*property);
  }
  // The C1 tree, whose shape tells the generation.
  void DuctTree(const IPevoCategoryInfo& duct) {
    // The marks must be collected before the shape is judged, since Mark() reads them. A tree
    // marked A must have the one child C2, and one marked B must have C2 and C3.
    Category(duct);
    const std::size_t children = duct.GetCategoryInfoList().size();
    Check(children == (Mark() == L'A' ? 1u : 2u), L"tree shape");
    Check(duct.GetPropertyInfoList().size() == 1, L"property count");
  }
  // Gives '?' when there are no marks or several. Verdict reports both cases by itself, whatever
  // the shape check made of them.
  wchar_t Mark() const { return m_marks.size() == 1 ? *m_marks.begin() : L'?'; }
  // Empty when the answer is whole; else what is wrong.
  std::wstring Verdict() const {
    // Mixed marks take precedence, with the other faults appended after them. ReadWhileSwitching
    // looks for the words "mixed generations" to sort its counts, so the two texts must change
    // together.
    if (m_marks.size() > 1) return L"mixed generations" + m_fault;
    if (m_marks.empty()) return L"no marks" + m_fault;
    return m_fault;
  }

private:
  // Every fault starts with a separator, so it can follow another fault or the opening words of a
  // verdict.
  void Fault(const std::wstring& what) { m_fault += L"; " + what; }
  std::set<wchar_t> m_marks;
  std::wstring m_fault;
};

// Runs the nine operations once; returns the faults found, one a line.
std::wstring RunAndCheck(IPevoCategoryInfoUtils& service) {
  std::wstring faults;
  // Adds at most one line per operation, ending in a newline, however many faults the answer has.
  // ReadWhileSwitching counts faulty answers by these lines.
  const auto judge = [&](const wchar_t* operation, bool result, Answer& answer) {
    answer.Check(result, L"returned false");
    const std::wstring verdict = answer.Verdict();
    if (!verdict.empty()) faults += std::wstring(operation) + L": " + verdict + L"\n";
  };
  {
    std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>> disciplines;
    Answer answer;
    const bool result = service.GetDisciplineInfoList(disciplines);
    // Both generations hold the single discipline D1, so an empty or longer list is wrong for
    // either of them.
    answer.Check(disciplines.size() == 1, L"discipline count");
    for (const auto& [code, discipline] : disciplines) {
      answer.Text(discipline->GetName());
      for (const auto& [id, category] : discipline->GetCategoryInfoList()) answer.DuctTree(*category);
    }
    judge(L"GetDisciplineInfoList", result, answer);
  }
  {
    dral::OwnerPtr<IPevoDisciplineInfo> discipline;
    Answer answer;
    const bool result = service.GetDisciplineInfo(L"HV", discipline);
    answer.Text(discipline->GetName());
    const auto categories = discipline->GetCategoryInfoList();
    answer.Check(categories.size() == 1, L"category count");
    for (const auto& [id, category] : categories) answer.DuctTree(*category);
    judge(L"GetDisciplineInfo", result, answer);
  }
  // The three lookups share one signature and must all lead to C1, by its id, its mapped name and
  // its standard code, so one loop can check them alike.
  const struct {
    const wchar_t* operation;
    bool (IPevoCategoryInfoUtils::*lookup)(std::wstring, dral::OwnerPtr<IPevoCategoryInfo>&);
    const wchar_t* key;
  } categoryLookups[] = {
      {L"GetCategoryInfo", &IPevoCategoryInfoUtils::GetCategoryInfo, L"C1"},
      {L"GetCategoryInfoByMappedName", &IPevoCategoryInfoUtils::GetCategoryInfoByMappedName, L"Duct"},
      {L"GetCategoryInfoByStandardCode", &IPevoCategoryInfoUtils::GetCategoryInfoByStandardCode, L"C-STD"},
  };
  for (const auto& lookup : categoryLookups) {
    dral::OwnerPtr<IPevoCategoryInfo> category;
    Answer answer;
    const bool result = (service.*lookup.lookup)(lookup.key, category);
    answer.DuctTree(*category);
    for (const auto& [id, child] : category->GetCategoryInfoList()) {
      // C2 is a child in both generations, and its mapping record has marked texts. C3 has no
      // mapping record, so its mapped id and code cannot be checked for a mark.
      if (id == L"C2") {
        answer.Text(child->GetMappedId());
        answer.Text(child->GetStandardCode());
      }
    }
    judge(lookup.operation, result, answer);
  }
  {
    dral::OwnerPtr<IPevoPropertyInfo> property;
    Answer answer;
    const bool result = service.GetPropertyInfoByStandardCode(L"P-STD", property);
    answer.Property(*property);
    // C1 allows only the values 1 and 2 of P1, but the property looked up on its own must list all
    // three.
    answer.Check(property->GetEnumValueList().size() == 3, L"enumeration size");
    judge(L"GetPropertyInfoByStandardCode", result, answer);
  }
  {
    std::wstring code;
    Answer answer;
    // C2 is asked for because its code is marked. The code of C1 is "C-STD" in both generations
    // and would tell nothing about which one answered.
    const bool result = service.GetStandardCodeByCategoryGuid(L"C2", code);
    answer.Text(code);
    judge(L"GetStandardCodeByCategoryGuid", result, answer);
  }
  {
    std::wstring code;
    Answer answer;
    // Value number 1 selects the code in M4, "V1" with its mark, whereas the code of the property
    // itself, "P-STD", has none.
    const bool result = service.GetStandardCodeByPropertyGuid(L"P1", code, 1);
    answer.Text(code);
    judge(L"GetStandardCodeByPropertyGuid", result, answer);
  }
  {
    std::map<std::wstring, short> units;
    Answer answer;
    const bool result = service.GetPevoUnitInformation(units);
    answer.Check(units.size() == 2, L"unit count");
    for (const auto& [text, number] : units) answer.Text(text);
    judge(L"GetPevoUnitInformation", result, answer);
  }
  return faults;
}

class ConcurrencyTest : public QueryTest {};

TEST_F(ConcurrencyTest, AnswersStayWholeWhileTheCatalogIsRepublished) {
  const nlohmann::json generations[] = {Generation('A'), Generation('B')};
  catalog::BuildCatalog(generations[0], CatalogDir());
  // One round before any thread starts shows that the checks hold on a catalogue at rest, so later
  // faults come from republishing.
  ASSERT_EQ(RunAndCheck(Service()), L"");

  constexpr int kThreads = 8;
  constexpr int kPublications = 12;
  std::atomic<bool> stop{false};
  std::atomic<int> rounds{0};
  std::mutex faultsMutex;
  std::wstring faults;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The threads capture the locals by reference, so they must all be joined before this function
    // returns.
    threads.emplace_back([&] {
      // Each thread has its own service, as independent hosts would.
      dral::OwnerPtr<IPevoCategoryInfoUtils> service = IPevoCategoryInfoFactory::Get()->CreateCategoryInfoUtils();
      while (!stop.load()) {
        const std::wstring found = RunAndCheck(*service);
        if (!found.empty()) {
          std::lock_guard<std::mutex> lock(faultsMutex);
          // Once 4000 characters are reached nothing more is added, so a fault that repeats in
          // every round cannot flood the report. The last addition may go past that size.
          if (faults.size() < 4000) faults += found;
        }
        // Counted after the faults are stored, and then notified so that a thread waiting on the
        // counter wakes up.
        ++rounds;
        rounds.notify_all();
      }
    });
  }
  for (int publication = 1; publication <= kPublications; ++publication) {
    // Generation A is already in place, so the first publication writes B and each one after it
    // changes the content again. The twelfth ends on A.
    catalog::BuildCatalog(generations[publication % 2], CatalogDir());
    // Rounds go on while the catalogue is published. Before the next
    // publication every thread may finish the round it was in, and at least
    // one round more begins after this one.
    AwaitCount(rounds, rounds.load() + kThreads + 1);
  }
  stop.store(true);
  // After the joins no thread touches faults any more, so it is read below without the mutex.
  for (auto& thread : threads) thread.join();

  EXPECT_EQ(faults, L"");
  RecordProperty("rounds", rounds.load());
}

#if !defined(_WIN32)

// What the readers of one run saw while the catalogue path was switched.
struct SwitchedReads {
  long answers = 0;
  long mixed = 0;   // answers holding texts of both catalogues
  long failed = 0;  // answers that are not whole for another reason (a false result included)
  std::wstring firstFaults;
};

// Four threads run all nine operations for two seconds while `switcher`
// switches what the library's catalogue path names between the catalogues
// A and B.
SwitchedReads ReadWhileSwitching(const PathSwitcher& switcher) {
  constexpr int kThreads = 4;
  // One deadline is set before the threads start, so they all stop at about the same time. A round
  // already begun is still finished and counted.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  std::mutex resultMutex;
  SwitchedReads reads;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      dral::OwnerPtr<IPevoCategoryInfoUtils> service = IPevoCategoryInfoFactory::Get()->CreateCategoryInfoUtils();
      // A switcher that has failed ends the run early, and ExpectWholeAnswers then reports the
      // failure.
      while (std::chrono::steady_clock::now() < until && !switcher.failed()) {
        const std::wstring found = RunAndCheck(*service);
        // The lock is taken only once the round is done, so the queries of the four threads
        // overlap and just the bookkeeping is serialized.
        std::lock_guard<std::mutex> lock(resultMutex);
        // One round asks the nine operations once each. The lines in found then say how many of
        // those nine answers were faulty.
        reads.answers += 9;
        // With "a\nb\n" the positions are 0, 2 and 4, and 4 is the size, so the loop ends. It
        // relies on every line ending in a newline: without one, npos + 1 wraps to 0 and the scan
        // starts over.
        for (std::size_t at = 0; at < found.size(); at = found.find(L'\n', at) + 1) {
          const std::wstring line = found.substr(at, found.find(L'\n', at) - at);
          // A line counts once, as mixed even when it also lists other faults.
          ++(line.find(L"mixed generations") != std::wstring::npos ? reads.mixed : reads.failed);
        }
        if (reads.firstFaults.size() < 2000) reads.firstFaults += found;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  return reads;
}

void ExpectWholeAnswers(const SwitchedReads& reads, const PathSwitcher& switcher) {
  // The counts are printed on success as well, so a passing run still shows how much reading and
  // switching it covered.
  std::cout << "answers " << reads.answers << ", switches " << switcher.switches() << ", mixed " << reads.mixed
            << ", failed " << reads.failed << "\n";
  EXPECT_FALSE(switcher.failed());
  // Without a minimum, a run in which the path hardly ever changed would pass and prove nothing.
  EXPECT_GT(switcher.switches(), 100);
  EXPECT_EQ(reads.mixed, 0);
  EXPECT_EQ(reads.failed, 0);
  EXPECT_EQ(reads.firstFaults, L"");
}

TEST_F(ConcurrencyTest, AnswersStayWholeWhileTheCatalogSymlinkIsSwitched) {
  const std::filesystem::path first = CatalogDir() / "A", second = CatalogDir() / "B", link = CatalogDir() / "current";
  catalog::BuildCatalog(Generation('A'), first);
  catalog::BuildCatalog(Generation('B'), second);
  PathSwitcher switcher(PathSwitch::Symlink, link, first, second);
  // The library is given the link's own path, which stays the same throughout. What changes under
  // it is the directory that the path leads to.
  PevoCategoryInfoFilePath::SetCatalogDirectory(link.wstring());
  ExpectWholeAnswers(ReadWhileSwitching(switcher), switcher);
}

TEST_F(ConcurrencyTest, AnswersStayWholeWhileCatalogDirectoriesAreExchanged) {
  // Asked before anything is built, so that where directories cannot be exchanged the test is
  // reported as skipped and not as failed.
  if (!PathSwitcher::CanExchange(CatalogDir())) GTEST_SKIP() << "the system does not exchange directories here";
  const std::filesystem::path current = CatalogDir() / "current", other = CatalogDir() / "other";
  catalog::BuildCatalog(Generation('A'), current);
  catalog::BuildCatalog(Generation('B'), other);
  PathSwitcher switcher(PathSwitch::Exchange, current, {}, other);
  // The library keeps using the one path "current", while the directories under that name and
  // "other" trade places.
  PevoCategoryInfoFilePath::SetCatalogDirectory(current.wstring());
  ExpectWholeAnswers(ReadWhileSwitching(switcher), switcher);
}

#endif

}  // namespace
}  // namespace pevo::test
