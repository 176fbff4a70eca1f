// libFuzzer target: arbitrary bytes as a catalogue directory (the
// dictionary and its three data files), read by the add-in as a host reads
// it: the nine query operations through the factory, with keys taken from
// the files themselves. Mutated inputs are mostly resealed
// (ResealingMutator.h), so that the readers meet damaged records that the
// store hands them, not only files the store refuses.

#include <cstdint>
#include <cstdlib>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "fuzz/FuzzDirectory.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/ResealingMutator.h"
#include "interface/IPevoCategoryInfoFactory.h"
#include "interface/PevoCategoryInfoFilePath.h"
#include "platform/qbase/CQbase.h"

namespace {

using pevo::PevoCategoryInfoFilePath;

// Keys for the lookups: a few values of each kind that the files hold.
struct Keys {
  std::vector<std::wstring> disciplineCodes;  // DIS 1600
  std::vector<std::wstring> categoryIds;      // CAT object ids
  std::vector<std::wstring> propertyIds;      // PRT object ids
  std::vector<std::wstring> mappedNames;      // PMD 1507
  std::vector<std::wstring> standardCodes;    // PMD 1509
};

constexpr std::size_t kKeysOfAKind = 3;

// Appends the object id (attribute 0) or a text attribute of every record of
// the class, up to kKeysOfAKind of them.
void Collect(const std::wstring& ddq, const std::wstring& qpd, const char* recordClass, short attribute,
             std::vector<std::wstring>& keys) {
  CQbase db;
  if (!db.openDatabase(ddq, qpd, false) || !db.lockForRead()) return;
  int steps = 0;
  for (bool found = db.fetchFirstMember(recordClass); found && keys.size() < kKeysOfAKind && steps < 64;
       found = db.fetchNextRec(), ++steps) {
    CWsz text;
    if (attribute == 0 ? db.getObjId(text) : db.getWsz(attribute, text, -1)) keys.emplace_back(text);
  }
}

Keys CollectKeys(const PevoCategoryInfoFilePath::Paths& paths) {
  Keys keys;
  Collect(paths.categoryDdq, paths.categoryQpd, "DIS", 1600, keys.disciplineCodes);
  Collect(paths.categoryDdq, paths.categoryQpd, "CAT", 0, keys.categoryIds);
  Collect(paths.categoryDdq, paths.propertyQpd, "PRT", 0, keys.propertyIds);
  Collect(paths.categoryDdq, paths.productDbToPevoQpd, "PMD", 1507, keys.mappedNames);
  Collect(paths.categoryDdq, paths.productDbToPevoQpd, "PMD", 1509, keys.standardCodes);
  return keys;
}

// Every operation of the service, each key of its kind once.
void RunOperations(pevo::IPevoCategoryInfoUtils& service, const Keys& keys) {
  std::map<std::wstring, dral::OwnerPtr<pevo::IPevoDisciplineInfo>> disciplines;
  dral::OwnerPtr<pevo::IPevoDisciplineInfo> discipline;
  dral::OwnerPtr<pevo::IPevoCategoryInfo> category;
  dral::OwnerPtr<pevo::IPevoPropertyInfo> property;
  std::wstring code;
  std::map<std::wstring, short> units;
  service.GetDisciplineInfoList(disciplines);
  service.GetPevoUnitInformation(units);
  for (const std::wstring& key : keys.disciplineCodes) service.GetDisciplineInfo(key, discipline);
  for (const std::wstring& key : keys.categoryIds) {
    service.GetCategoryInfo(key, category);
    service.GetStandardCodeByCategoryGuid(key, code);
  }
  for (const std::wstring& key : keys.mappedNames) service.GetCategoryInfoByMappedName(key, category);
  for (const std::wstring& key : keys.standardCodes) {
    service.GetCategoryInfoByStandardCode(key, category);
    service.GetPropertyInfoByStandardCode(key, property);
  }
  for (const std::wstring& key : keys.propertyIds)
    for (int valueNumber : {-1, 0, 1, 2, 40000}) service.GetStandardCodeByPropertyGuid(key, code, valueNumber);
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
  return qbase::fuzz::MutateAndReseal(data, size, maxSize, seed, 4);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const dral::OwnerPtr<pevo::IPevoCategoryInfoUtils> service = [] {
    PevoCategoryInfoFilePath::SetCatalogDirectory(qbase::fuzz::WorkDirectory().wstring());
    pevo::IPevoCategoryInfoFactory* factory = pevo::IPevoCategoryInfoFactory::Get();
    return factory != nullptr ? factory->CreateCategoryInfoUtils() : dral::OwnerPtr<pevo::IPevoCategoryInfoUtils>();
  }();
  if (!service) std::abort();  // the add-in published no factory
  const auto files = qbase::fuzz::SplitInput(std::span<const std::uint8_t>(data, size), 4);
  const PevoCategoryInfoFilePath::Paths paths = PevoCategoryInfoFilePath::Current();
  qbase::fuzz::WriteFile(paths.categoryDdq, files[0]);
  qbase::fuzz::WriteFile(paths.categoryQpd, files[1]);
  qbase::fuzz::WriteFile(paths.propertyQpd, files[2]);
  qbase::fuzz::WriteFile(paths.productDbToPevoQpd, files[3]);
  RunOperations(*service, CollectKeys(paths));
  return 0;
}
