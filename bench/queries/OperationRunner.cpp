/*
 * Runs one operation with a given key through any of four variants and hands each answer to a
 * sink. The service and the SQLite peer share one calling template, while the construction floor
 * is driven by the index stored in the key, and the I/O floor makes no answer at all. Call uses a
 * sink that merely keeps the answer alive for the optimiser, and Describe one that renders it, so
 * both take the same path through Run.
 */
#include "bench/queries/OperationRunner.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "bench/queries/AnswerText.h"

namespace pevo::bench {

namespace {

// Asks the question of the operation with the key, as a host asks it, and
// hands the answer to the sink before destroying it; the query service and
// the SQLite peer answer the same calls.
template <class Service, class Sink>
bool Ask(Service& service, Operation operation, const QueryKey& key, Sink& sink) {
  // In each case the answer is a local that the sink sees whether or not it was found, and that is
  // destroyed on return. A call therefore includes the cost of freeing its answer.
  switch (operation) {
    case Operation::DisciplineInfoList: {
      std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>> disciplines;
      const bool found = service.GetDisciplineInfoList(disciplines);
      sink(disciplines);
      return found;
    }
    case Operation::DisciplineInfo: {
      dral::OwnerPtr<IPevoDisciplineInfo> discipline;
      const bool found = service.GetDisciplineInfo(key.text, discipline);
      sink(discipline);
      return found;
    }
    case Operation::CategoryInfo: {
      dral::OwnerPtr<IPevoCategoryInfo> category;
      const bool found = service.GetCategoryInfo(key.text, category);
      sink(category);
      return found;
    }
    case Operation::CategoryInfoByMappedName: {
      dral::OwnerPtr<IPevoCategoryInfo> category;
      const bool found = service.GetCategoryInfoByMappedName(key.text, category);
      sink(category);
      return found;
    }
    case Operation::CategoryInfoByStandardCode: {
      dral::OwnerPtr<IPevoCategoryInfo> category;
      const bool found = service.GetCategoryInfoByStandardCode(key.text, category);
      sink(category);
      return found;
    }
    case Operation::PropertyInfoByStandardCode: {
      dral::OwnerPtr<IPevoPropertyInfo> property;
      const bool found = service.GetPropertyInfoByStandardCode(key.text, property);
      sink(property);
      return found;
    }
    case Operation::StandardCodeByCategoryGuid: {
      std::wstring code;
      const bool found = service.GetStandardCodeByCategoryGuid(key.text, code);
      sink(code);
      return found;
    }
    case Operation::StandardCodeByPropertyGuid: {
      std::wstring code;
      // The one lookup that takes a second part of the key, the value number, besides the text.
      const bool found = service.GetStandardCodeByPropertyGuid(key.text, code, key.valueNumber);
      sink(code);
      return found;
    }
    case Operation::PevoUnitInformation: {
      std::map<std::wstring, short> units;
      const bool found = service.GetPevoUnitInformation(units);
      sink(units);
      return found;
    }
  }
  return false;
}

}  // namespace

std::string_view NameOf(Variant variant) {
  switch (variant) {
    case Variant::Ours: return "ours";
    case Variant::IoFloor: return "io_floor";
    case Variant::ConstructionFloor: return "construction_floor";
    case Variant::Sqlite: return "sqlite";
  }
  return "?";
}

// The keys are seeded from the category count, so runners for the same catalogue and operation
// start from the same seed. The catalogue is kept by reference, and the construction floor refers
// to its model, so it must outlive the runner. Construction also fills a record for each property
// of the model, whatever the operation, which keeps that work out of the calls.
OperationRunner::OperationRunner(const BenchCatalog& catalog, Operation operation)
    : m_catalog(catalog),
      m_operation(operation),
      m_keys(MakeKeys(catalog.model, operation, 0x4B455953ull + catalog.model.categories.size())),
      m_ioFloor(FilesOpened(catalog, operation)),
      m_constructionFloor(catalog.model),
      m_peer(catalog.sqlitePath.string()) {}

// Each connection opens the dictionary, which it locks, and one data file.
std::vector<IoFloor::FileUse> OperationRunner::FilesOpened(const BenchCatalog& catalog, Operation operation) {
  // The dictionary is listed again for each connection. A tree read has three data files and so
  // gives six entries, exactly IoFloor::kMaxFiles; a fourth data file would make the IoFloor
  // constructor throw.
  std::vector<IoFloor::FileUse> files;
  for (const auto file : FilesOf(operation)) {
    files.push_back({catalog.DictionaryPath(), true});
    files.push_back({catalog.PathOf(file), false});
  }
  return files;
}

bool OperationRunner::Call(Variant variant, IPevoCategoryInfoUtils& service, const QueryKey& key) const {
  // Passing the address to DoNotOptimize makes the compiler treat the answer as used, so it cannot
  // drop the work of building it.
  auto keep = [](const auto& answer) { benchmark::DoNotOptimize(&answer); };
  return Run(variant, service, key, keep);
}

std::optional<std::wstring> OperationRunner::Describe(Variant variant, IPevoCategoryInfoUtils& service,
                                                      const QueryKey& key) const {
  // The I/O floor never calls the sink, so there would be no text to compare.
  if (variant == Variant::IoFloor) return std::nullopt;
  AnswerText text;
  const bool found = Run(variant, service, key, text);
  // The found line comes first, so a miss and a hit with the same record text still differ.
  return (found ? L"found\n" : L"not found\n") + text.text();
}

// The service argument matters to Ours alone. Run is const, so the peer reaches Ask as a const
// object and its query methods must be callable on one.
template <class Sink>
bool OperationRunner::Run(Variant variant, IPevoCategoryInfoUtils& service, const QueryKey& key, Sink& sink) const {
  switch (variant) {
    case Variant::Ours: return Ask(service, m_operation, key, sink);
    // Reading files finds nothing by itself, so the result comes from the key.
    case Variant::IoFloor: m_ioFloor.Run(); return key.target != kMiss;
    case Variant::ConstructionFloor: return Build(key, sink);
    case Variant::Sqlite: return Ask(m_peer, m_operation, key, sink);
  }
  return false;
}

// What key.target indexes depends on the operation: disciplines, categories or properties of the
// model. It needs no search, so the three category lookups, which differ just in the key they
// search by, share one case.
template <class Sink>
bool OperationRunner::Build(const QueryKey& key, Sink& sink) const {
  switch (m_operation) {
    case Operation::DisciplineInfoList: {
      std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>> disciplines;
      m_constructionFloor.DisciplineList(disciplines);
      sink(disciplines);
      break;
    }
    case Operation::DisciplineInfo: {
      dral::OwnerPtr<IPevoDisciplineInfo> discipline;
      m_constructionFloor.Discipline(key.target, discipline);
      sink(discipline);
      break;
    }
    case Operation::CategoryInfo:
    case Operation::CategoryInfoByMappedName:
    case Operation::CategoryInfoByStandardCode: {
      dral::OwnerPtr<IPevoCategoryInfo> category;
      m_constructionFloor.Category(key.target, category);
      sink(category);
      break;
    }
    case Operation::PropertyInfoByStandardCode: {
      dral::OwnerPtr<IPevoPropertyInfo> property;
      m_constructionFloor.Property(key.target, property);
      sink(property);
      break;
    }
    case Operation::StandardCodeByCategoryGuid:
    case Operation::StandardCodeByPropertyGuid: {
      std::wstring code;
      // The expected code is already in the key, so the floor is a single string copy; on a miss
      // the code stays empty.
      if (key.target != kMiss) code = key.answer;
      sink(code);
      break;
    }
    case Operation::PevoUnitInformation: {
      std::map<std::wstring, short> units;
      m_constructionFloor.Units(units);
      sink(units);
      break;
    }
  }
  // This holds for the discipline list and the units too: they are built in full whatever the key,
  // but count as found just when its target is not kMiss.
  return key.target != kMiss;
}

}  // namespace pevo::bench
