#pragma once
// The peer: the nine questions of the query service answered from the SQLite
// database of the same catalogue. Like the query service, every call opens
// its own read-only connection, prepares its statements, builds the answer
// objects through the factory and closes the connection.

#include <map>
#include <string>

#include "interface/IPevoCategoryInfo.h"
#include "interface/IPevoDisciplineInfo.h"
#include "interface/IPevoPropertyInfo.h"
#include "platform/dral/OwnerPtr.h"

namespace pevo::bench {

class SqlitePeer {
public:
  explicit SqlitePeer(std::string databasePath) : m_path(std::move(databasePath)) {}

  bool GetDisciplineInfoList(std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>>& disciplines) const;
  bool GetDisciplineInfo(const std::wstring& code, dral::OwnerPtr<IPevoDisciplineInfo>& discipline) const;
  bool GetCategoryInfo(const std::wstring& id, dral::OwnerPtr<IPevoCategoryInfo>& category) const;
  bool GetCategoryInfoByMappedName(const std::wstring& name, dral::OwnerPtr<IPevoCategoryInfo>& category) const;
  bool GetCategoryInfoByStandardCode(const std::wstring& code, dral::OwnerPtr<IPevoCategoryInfo>& category) const;
  bool GetPropertyInfoByStandardCode(const std::wstring& code, dral::OwnerPtr<IPevoPropertyInfo>& property) const;
  bool GetStandardCodeByCategoryGuid(const std::wstring& guid, std::wstring& code) const;
  bool GetStandardCodeByPropertyGuid(const std::wstring& guid, std::wstring& code, int valueNumber) const;
  bool GetPevoUnitInformation(std::map<std::wstring, short>& units) const;

private:
  bool CategoryByMapping(const char* sql, const std::wstring& key, dral::OwnerPtr<IPevoCategoryInfo>& category) const;

  std::string m_path;
};

}  // namespace pevo::bench
