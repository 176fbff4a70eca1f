// libFuzzer target: arbitrary bytes opened as a DDQ and a QPD file, every
// read operation driven on them, and the verifier and ReadCatalog run over
// them. The data file is written under the name its role gives. Nothing
// may read outside the files, hang, or crash. Mutated inputs
// are mostly resealed (ResealingMutator.h), so that damage reaches the
// decoders behind the checksums.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/FuzzDirectory.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/ResealingMutator.h"
#include "platform/qbase/CQbase.h"
#include "platform/qbase/files/ReadStore.h"
#include "platform/qbase/files/VerifyStore.h"
#include "platform/qbase/format/FileLayout.h"
#include "schema/StoreLayout.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kClasses[] = {"DIS", "CAT", "PRT", "PMD", "PUM", "AB"};
constexpr short kAttributes[] = {1100, 1101, 1102, 1108, 1109, 1110, 1111, 1114, 1500, 1503, 1505,
                                 1507, 1508, 1509, 1518, 1600, 1603, 1604, 1605, -5,   7};
constexpr int kBound = 256;

// Reads every attribute of the current record with every getter; keeps the
// object id and texts seen, for lookups and filters later.
void ReadCurrent(CQbase& db, std::vector<std::wstring>& ids, std::vector<std::pair<short, std::wstring>>& texts) {
  CWsz text;
  if (db.getObjId(text) && ids.size() < 16) ids.emplace_back(text);
  short number = 0;
  CWszArray list;
  CByteBuffer bytes;
  int count = 0;
  for (short a : kAttributes) {
    if (db.getWsz(a, text, -1) && texts.size() < 16) texts.emplace_back(a, std::wstring(text));
    db.getShort(a, number);
    if (db.getWszArray(a, list, 100, -1))
      for (int i = 0; i < list.length(); ++i) (void)list.wszAt(i);
    db.getBinaryArray(a, bytes, count);
  }
}

void Drive(CQbase& db) {
  std::vector<std::wstring> ids;
  std::vector<std::pair<short, std::wstring>> texts;
  for (const char* c : kClasses) {
    db.resetFilters();
    int steps = 0;
    for (bool found = db.fetchFirstMember(c); found && steps < kBound; found = db.fetchNextMember(), ++steps)
      ReadCurrent(db, ids, texts);
    steps = 0;
    for (bool found = db.fetchFirstMember(c); found && steps < kBound; found = db.fetchNextRec(), ++steps)
      ReadCurrent(db, ids, texts);
  }
  std::vector<std::wstring> moreIds;
  std::vector<std::pair<short, std::wstring>> moreTexts;
  for (const char* c : kClasses) {
    for (const std::wstring& id : ids)
      if (db.fetchEqualRec(c, id)) ReadCurrent(db, moreIds, moreTexts);
    for (const auto& [attribute, value] : texts) {
      db.resetFilters();
      db.setFilter(attribute, "=", value);
      db.setFilter(1100, "=", short{1});
      int steps = 0;
      for (bool found = db.fetchFirstMember(c); found && steps < kBound; found = db.fetchNextMember(), ++steps) {
        CWsz id;
        db.getObjId(id);
      }
    }
  }
}

// The data file's name in the catalogue: the role it names when that is one
// of the catalogue's data files, so that the seeds of every data file get
// past the role check; Category.qpd otherwise.
std::string DataFileName(std::span<const std::uint8_t> qpd) {
  for (const qbase::format::Section& s : qbase::format::SectionsInImage(qpd)) {
    if (s.id != qbase::format::SectionId::Role) continue;
    const std::string role(qpd.begin() + static_cast<std::ptrdiff_t>(s.offset),
                           qpd.begin() + static_cast<std::ptrdiff_t>(s.end()));
    for (const std::string& name : pevo::schema::CatalogFiles().data)
      if (name == role) return name;
  }
  return "Category.qpd";
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
  return qbase::fuzz::MutateAndReseal(data, size, maxSize, seed, 2);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto files = qbase::fuzz::SplitInput(std::span<const std::uint8_t>(data, size), 2);
  const fs::path& dir = qbase::fuzz::WorkDirectory();
  qbase::fuzz::WriteFile(dir / "Category.ddq", files[0]);
  const std::string qpd = DataFileName(files[1]);
  for (const std::string& name : pevo::schema::CatalogFiles().data) fs::remove(dir / name);
  qbase::fuzz::WriteFile(dir / qpd, files[1]);
  {
    CQbase db;
    if (db.openDatabase((dir / "Category.ddq").wstring(), (dir / qpd).wstring(), false) && db.lockForRead()) Drive(db);
  }
  (void)qbase::VerifyStore(dir, pevo::schema::CatalogFiles());
  qbase::ReadBack back;
  (void)qbase::ReadStore(dir, pevo::schema::CatalogFiles(), back);
  return 0;
}
