// Damaged and missing catalogue files, for all nine operations: each fails
// exactly when a file it reads is unusable, with that reason in the thread's
// status, never crashes on a damaged one (checksums resealed or not), a
// damaged file fails no operation that does not read it, and no operation
// leaves a catalogue file open or mapped.
#include <array>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "interface/PevoLastStatus.h"
#include "tests/query/QueryFixture.h"
#include "tests/support/StoreReseal.h"

#if defined(__linux__)
#  include <unistd.h>
#endif

namespace pevo::test {
namespace {

// A catalogue in which every operation below succeeds.
constexpr const char* kCatalog = R"({
  "category": [
    {"class": "DIS", "id": "D1", "attrs": {"1600": "HV", "1503": "Heating", "1603": ["C1"]}},
    {"class": "CAT", "id": "C1", "attrs": {"1503": "Duct", "1603": ["C2"], "1605": [{"property": "P1", "allowed": "1"}]}},
    {"class": "CAT", "id": "C2", "attrs": {"1503": "Round duct"}}
  ],
  "property": [
    {"class": "PRT", "id": "P1", "attrs": {"1503": "Material", "1518": "ValueList",
      "1604": [{"number": 1, "text": "steel"}, {"number": 2, "text": "copper"}]}}
  ],
  "mapping": [
    {"class": "PMD", "id": "M1", "attrs": {"1508": "C1", "1507": "Duct", "1509": "C-STD", "1100": 1, "1110": 0}},
    {"class": "PMD", "id": "M2", "attrs": {"1508": "P1", "1509": "P-STD", "1100": 0, "1110": 0}},
    {"class": "PMD", "id": "M3", "attrs": {"1508": "P1", "1509": "V-STEEL", "1100": 0, "1110": 1, "1111": 1}},
    {"class": "PUM", "id": "U1", "attrs": {"1509": "mm", "1111": 1}}
  ]
})";

constexpr std::size_t kOperations = 9;
using Kinds = std::array<PevoStatusKind, kOperations>;

// The nine operations in slot order, each with a key that the catalogue
// above answers; what each left in this thread's status.
Kinds RunAll(IPevoCategoryInfoUtils& service) {
  std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>> disciplines;
  dral::OwnerPtr<IPevoDisciplineInfo> discipline;
  dral::OwnerPtr<IPevoCategoryInfo> category;
  dral::OwnerPtr<IPevoPropertyInfo> property;
  std::wstring code;
  std::map<std::wstring, short> units;
  // The elements of a braced list are evaluated in order, each call with the
  // status it left.
  const auto left = [](bool) { return PevoLastStatusKind(); };
  return {left(service.GetDisciplineInfoList(disciplines)),
          left(service.GetDisciplineInfo(L"HV", discipline)),
          left(service.GetCategoryInfo(L"C1", category)),
          left(service.GetCategoryInfoByMappedName(L"Duct", category)),
          left(service.GetCategoryInfoByStandardCode(L"C-STD", category)),
          left(service.GetPropertyInfoByStandardCode(L"P-STD", property)),
          left(service.GetStandardCodeByCategoryGuid(L"C1", code)),
          left(service.GetStandardCodeByPropertyGuid(L"P1", code, 1)),
          left(service.GetPevoUnitInformation(units))};
}

// Found for every operation.
Kinds AllFound() {
  Kinds all{};
  all.fill(PevoStatusKind::Found);
  return all;
}

// Which operations read each file.
struct FileUse {
  const char* name;
  std::array<bool, kOperations> readBy;
};
constexpr FileUse kFiles[] = {
    {"Category.ddq", {true, true, true, true, true, true, true, true, true}},
    {"Category.qpd", {true, true, true, true, true, false, false, false, false}},
    {"Property.qpd", {true, true, true, true, true, true, false, false, false}},
    {"ProductDbToPEVO.qpd", {true, true, true, true, true, true, true, true, true}},
};

// Paths under dir that this process holds open or mapped (Linux only;
// elsewhere nothing is reported).
std::vector<std::string> OpenFilesUnder(const std::filesystem::path& dir) {
  std::vector<std::string> found;
#if defined(__linux__)
  const std::string prefix = std::filesystem::canonical(dir).string();
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const auto target = std::filesystem::read_symlink(fd.path(), error);
    if (!error && target.string().starts_with(prefix)) found.push_back("fd " + target.string());
  }
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find(prefix) != std::string::npos) found.push_back("map " + line);
#else
  (void)dir;
#endif
  return found;
}

class DamagedCatalogTest : public QueryTest {};

TEST_F(DamagedCatalogTest, SoundCatalogAnswersEveryOperationAndLeavesNothingOpen) {
  Build(kCatalog);
  EXPECT_EQ(RunAll(Service()), AllFound());
  EXPECT_EQ(OpenFilesUnder(CatalogDir()), std::vector<std::string>{});
}

TEST_F(DamagedCatalogTest, UnusableFileFailsExactlyTheOperationsThatReadIt) {
  Build(kCatalog);
  const std::vector<char> ddq = ReadBytes(CatalogDir() / "Category.ddq");
  const struct {
    const char* name;
    std::vector<char> (*damage)(const std::vector<char>& original, const std::vector<char>& ddq);
  } damages[] = {
      {"empty", [](const std::vector<char>&, const std::vector<char>&) { return std::vector<char>(); }},
      {"truncated",
       [](const std::vector<char>& b, const std::vector<char>&) {
         return std::vector<char>(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(b.size() / 2));
       }},
      {"one byte short",
       [](const std::vector<char>& b, const std::vector<char>&) { return std::vector<char>(b.begin(), b.end() - 1); }},
      {"zeroed", [](const std::vector<char>& b, const std::vector<char>&) { return std::vector<char>(b.size(), 0); }},
      {"another kind", [](const std::vector<char>&, const std::vector<char>& d) { return d; }},
  };
  for (const FileUse& file : kFiles) {
    const auto path = CatalogDir() / file.name;
    const std::vector<char> original = ReadBytes(path);
    // The operations that read the file fail with this reason; the others
    // answer.
    const auto expected = [&](PevoStatusKind reason) {
      Kinds kinds = AllFound();
      for (std::size_t i = 0; i < kOperations; ++i)
        if (file.readBy[i]) kinds[i] = reason;
      return kinds;
    };

    std::filesystem::remove(path);
    EXPECT_EQ(RunAll(Service()), expected(PevoStatusKind::NoCatalog)) << file.name << " missing";
    for (const auto& damage : damages) {
      const std::vector<char> damaged = damage.damage(original, ddq);
      if (damaged == original) continue;  // the dictionary in its own place
      WriteBytes(path, damaged);
      EXPECT_EQ(RunAll(Service()), expected(PevoStatusKind::Damaged)) << file.name << " " << damage.name;
    }
    WriteBytes(path, original);
    EXPECT_EQ(OpenFilesUnder(CatalogDir()), std::vector<std::string>{}) << file.name;
  }
  EXPECT_EQ(RunAll(Service()), AllFound());
}

TEST_F(DamagedCatalogTest, FlippedBytesFailOnlyTheOperationsThatReadTheFile) {
  Build(kCatalog);
  for (const FileUse& file : kFiles) {
    const auto path = CatalogDir() / file.name;
    const std::vector<char> original = ReadBytes(path);
    constexpr std::size_t kPositions = 24;
    for (std::size_t k = 0; k < kPositions; ++k) {
      // As flipped, and resealed: with checksums that agree the damage
      // reaches the readers instead of the checksum checks.
      for (const bool resealed : {false, true}) {
        std::vector<char> damaged = original;
        const std::size_t at = k * damaged.size() / kPositions;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
        if (resealed) qbase::test::ResealFile({reinterpret_cast<std::uint8_t*>(damaged.data()), damaged.size()});
        WriteBytes(path, damaged);
        // Any answer from the operations that read the file, but no crash.
        const Kinds kinds = RunAll(Service());
        for (std::size_t i = 0; i < kOperations; ++i) {
          if (!file.readBy[i]) {
            EXPECT_EQ(kinds[i], PevoStatusKind::Found) << file.name << " byte " << at << " operation " << i;
          }
        }
      }
    }
    WriteBytes(path, original);
    EXPECT_EQ(OpenFilesUnder(CatalogDir()), std::vector<std::string>{}) << file.name;
  }
}

}  // namespace
}  // namespace pevo::test
