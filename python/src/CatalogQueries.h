#pragma once
// The queries of one catalogue, made through the add-in's factory and query
// service exactly as a C++ host makes them, with their answers copied into
// plain values. Nothing here touches the interpreter: the bindings call it
// with the interpreter's lock released.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "interface/IPevoCategoryInfoFactory.h"
#include "python/src/Records.h"
#include "tools/pevo-catalog/CatalogLocation.h"

namespace pevo::python {

// The result of a query operation just made on this thread: true when it
// found its answer, false when the catalogue holds nothing for the key;
// throws CatalogFailure for every other reason (PevoLastStatus) it gave.
bool Found(bool result);

// Each lookup returns null (nullopt) when the catalogue holds nothing for
// the key, and throws CatalogFailure for every other false result, with the
// library's status message; a lookup that reads the catalogue whole
// (ByPath, PropertyById) throws as the tool's engines do.
class CatalogQueries {
public:
  // The catalogue in `directory` (a path's bytes), or, for nullopt, the
  // one the library resolves (PEVO_CATALOG_DIR, else the default). Loads
  // the add-in and takes its factory; throws CatalogFailure when it
  // publishes none.
  explicit CatalogQueries(std::optional<std::string> directoryBytes);

  // The directory the queries read now, and how it was named (for messages).
  catalog::CatalogLocation Location() const;

  std::vector<std::shared_ptr<DisciplineValues>> Disciplines() const;  // in code order
  std::shared_ptr<DisciplineValues> Discipline(const std::wstring& code) const;
  std::shared_ptr<CategoryValues> CategoryById(const std::wstring& id) const;
  std::shared_ptr<CategoryValues> CategoryByMappedName(const std::wstring& name) const;
  std::shared_ptr<CategoryValues> CategoryByStandardCode(const std::wstring& code) const;
  // The category at a code path ("HVAC/AIR/DUCT", UTF-8), read as by id.
  std::shared_ptr<CategoryValues> CategoryByPath(const std::string& codePath) const;
  std::shared_ptr<PropertyValues> PropertyByStandardCode(const std::wstring& code) const;
  // The property with this object id (UTF-8), from the catalogue read whole.
  std::shared_ptr<PropertyValues> PropertyById(const std::string& id) const;
  std::optional<std::string> CodeOfCategory(const std::wstring& guid) const;
  // valueNumber < 0: the property's own code.
  std::optional<std::string> CodeOfProperty(const std::wstring& guid, int valueNumber) const;
  std::vector<std::pair<std::string, short>> Units() const;  // in text order

private:
  // The directory setting of the calls, as the library takes it.
  std::optional<std::wstring> m_directory;
  IPevoCategoryInfoFactory* m_factory = nullptr;
  dral::OwnerPtr<IPevoCategoryInfoUtils> m_service;
};

}  // namespace pevo::python
