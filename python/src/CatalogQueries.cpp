/*
 * Answers each query in two steps: a library call under a DirectoryTurn, which keeps the
 * process-wide directory setting on this object's catalogue, then a copy into plain values once
 * the turn is over. The records are declared outside the turn's block so that they outlive it and
 * the copying holds up no call on another directory. Found() sorts the outcomes between the steps:
 * a miss ends the lookup with an empty answer, other failures throw. The lookups by path and by
 * property id load the catalogue whole, since they search its content themselves.
 */
#include "python/src/CatalogQueries.h"

#include "Db/PevoCategoryInfoAndPropInfo/AddinEntry.h"
#include "interface/PevoCategoryInfoFilePath.h"
#include "interface/PevoLastStatus.h"
#include "platform/dral/StringUtil.h"
#include "python/src/CatalogFailure.h"
#include "python/src/DirectoryTurns.h"
#include "tools/pevo-catalog/PropertyRecord.h"
#include "tools/pevo-catalog/model/CatalogInput.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::python {
namespace {

// The location as the queries read it; under a turn.
catalog::CatalogLocation LocationNow(bool named) {
  // A named directory is read back from the library's setting, which holds this object's directory
  // only while its turn lasts; without a name the tool's own resolution decides.
  if (!named) return catalog::ResolveQueryCatalog(std::nullopt);
  return catalog::CatalogLocation{catalog::PathFromWide(PevoCategoryInfoFilePath::CatalogDirectory()),
                                  "from Catalog(directory)"};
}

}  // namespace

bool Found(bool result) {
  if (result) return true;
  // The status describes the latest query, so it has to be read before this thread makes another
  // one.
  const PevoStatus status = PevoLastStatus();
  if (status.kind == PevoStatusKind::NotFound) return false;
  throw FailureOfStatus(status);
}

CatalogQueries::CatalogQueries(std::optional<std::string> directoryBytes) {
  // nullopt stays nullopt here: DirectoryTurn compares the whole optional when it decides whether
  // calls can run together.
  if (directoryBytes) m_directory = dral::StringUtil::WideFromPathBytes(*directoryBytes);
  // Linked as any host links the add-in; the call keeps a linker from
  // dropping it, and it publishes the factory when it is loaded.
  InitializeAddin();
  // Asked for only after InitializeAddin, since loading the add-in is what publishes the factory.
  // The pointer is kept for PropertyById and not deleted here.
  m_factory = IPevoCategoryInfoFactory::Get();
  if (m_factory != nullptr) m_service = m_factory->CreateCategoryInfoUtils();
  // A null factory leaves m_service empty too, so one test covers both failures.
  if (!m_service) throw CatalogFailure("InternalError", "the add-in library published no factory or gave no service");
}

catalog::CatalogLocation CatalogQueries::Location() const {
  const DirectoryTurn turn(m_directory);
  return LocationNow(m_directory.has_value());
}

std::vector<std::shared_ptr<DisciplineValues>> CatalogQueries::Disciplines() const {
  std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>> disciplines;
  {
    const DirectoryTurn turn(m_directory);
    // Called for its throw alone: NotFound is no error for a list, which is then built from
    // whatever the map holds.
    Found(m_service->GetDisciplineInfoList(disciplines));
  }
  std::vector<std::shared_ptr<DisciplineValues>> copies;
  copies.reserve(disciplines.size());
  // The map's key order gives the promised code order. Null entries are skipped, so the list can
  // be shorter than the map.
  for (const auto& [code, discipline] : disciplines)
    if (discipline) copies.push_back(CopyDiscipline(*discipline));
  return copies;
}

std::shared_ptr<DisciplineValues> CatalogQueries::Discipline(const std::wstring& code) const {
  dral::OwnerPtr<IPevoDisciplineInfo> discipline;
  {
    const DirectoryTurn turn(m_directory);
    if (!Found(m_service->GetDisciplineInfo(code, discipline))) return nullptr;
  }
  return CopyDiscipline(*discipline);
}

std::shared_ptr<CategoryValues> CatalogQueries::CategoryById(const std::wstring& id) const {
  dral::OwnerPtr<IPevoCategoryInfo> category;
  {
    const DirectoryTurn turn(m_directory);
    if (!Found(m_service->GetCategoryInfo(id, category))) return nullptr;
  }
  return CopyCategory(*category);
}

std::shared_ptr<CategoryValues> CatalogQueries::CategoryByMappedName(const std::wstring& name) const {
  dral::OwnerPtr<IPevoCategoryInfo> category;
  {
    const DirectoryTurn turn(m_directory);
    if (!Found(m_service->GetCategoryInfoByMappedName(name, category))) return nullptr;
  }
  return CopyCategory(*category);
}

std::shared_ptr<CategoryValues> CatalogQueries::CategoryByStandardCode(const std::wstring& code) const {
  dral::OwnerPtr<IPevoCategoryInfo> category;
  {
    const DirectoryTurn turn(m_directory);
    if (!Found(m_service->GetCategoryInfoByStandardCode(code, category))) return nullptr;
  }
  return CopyCategory(*category);
}

std::shared_ptr<CategoryValues> CatalogQueries::CategoryByPath(const std::string& codePath) const {
  dral::OwnerPtr<IPevoCategoryInfo> category;
  {
    // One turn for both steps: the path is looked up in the catalogue that
    // the category is then read from.
    const DirectoryTurn turn(m_directory);
    // LocationNow, not Location(), which would take a second turn inside this one and could block
    // for good. Say this call holds directory A and ticket 5, for B, waits for it to end: a nested
    // ticket 6 would wait behind 5, and neither could move.
    const catalog::LoadedCatalog loaded = catalog::LoadCatalogDirectory(LocationNow(m_directory.has_value()));
    std::optional<std::string> id;
    catalog::ForEachCategory(loaded.catalog, [&](const catalog::CategoryVisit& visit) {
      // The walk goes on after a match; testing id first keeps the first category found at the
      // path.
      if (!id && visit.codePath == codePath) id = visit.category.id;
    });
    if (!id) return nullptr;
    if (!Found(m_service->GetCategoryInfo(dral::StringUtil::ToWString(std::string_view(*id)), category)))
      return nullptr;
  }
  return CopyCategory(*category);
}

std::shared_ptr<PropertyValues> CatalogQueries::PropertyByStandardCode(const std::wstring& code) const {
  dral::OwnerPtr<IPevoPropertyInfo> property;
  {
    const DirectoryTurn turn(m_directory);
    if (!Found(m_service->GetPropertyInfoByStandardCode(code, property))) return nullptr;
  }
  return CopyProperty(*property);
}

std::shared_ptr<PropertyValues> CatalogQueries::PropertyById(const std::string& id) const {
  // Loaded into a value of its own, so the search and the filling below need no turn.
  catalog::LoadedCatalog loaded;
  {
    const DirectoryTurn turn(m_directory);
    loaded = catalog::LoadCatalogDirectory(LocationNow(m_directory.has_value()));
  }
  for (const catalog::authoring::PropertyDef& def : loaded.catalog.properties) {
    // An exact comparison of bytes: an id in another letter case is a miss.
    if (def.id != id) continue;
    dral::OwnerPtr<IPevoPropertyInfo> property = m_factory->CreatePropertyInfo();
    if (!property) throw CatalogFailure("InternalError", "the add-in's factory gave no property record");
    // Filling a record of the add-in's own type lets CopyProperty serve this path and the
    // library's lookups alike.
    catalog::FillPropertyRecord(def, loaded.catalog, *property);
    return CopyProperty(*property);
  }
  return nullptr;
}

std::optional<std::string> CatalogQueries::CodeOfCategory(const std::wstring& guid) const {
  std::wstring code;
  {
    const DirectoryTurn turn(m_directory);
    if (!Found(m_service->GetStandardCodeByCategoryGuid(guid, code))) return std::nullopt;
  }
  return dral::StringUtil::ToUtf8(code);
}

std::optional<std::string> CatalogQueries::CodeOfProperty(const std::wstring& guid, int valueNumber) const {
  std::wstring code;
  {
    const DirectoryTurn turn(m_directory);
    if (!Found(m_service->GetStandardCodeByPropertyGuid(guid, code, valueNumber))) return std::nullopt;
  }
  return dral::StringUtil::ToUtf8(code);
}

std::vector<std::pair<std::string, short>> CatalogQueries::Units() const {
  std::map<std::wstring, short> units;
  {
    const DirectoryTurn turn(m_directory);
    Found(m_service->GetPevoUnitInformation(units));
  }
  std::vector<std::pair<std::string, short>> copies;
  copies.reserve(units.size());
  // The order is that of the wide texts in the map, kept as they are converted.
  for (const auto& [text, number] : units) copies.emplace_back(dral::StringUtil::ToUtf8(text), number);
  return copies;
}

}  // namespace pevo::python
