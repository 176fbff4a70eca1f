#pragma once
// The catalogue's query service. Every operation reads the catalogue files at
// the moment of the call and returns true when it found and read its answer.
// The order of the virtual operations is the binary interface: never reorder.

#include <map>
#include <string>

#include "interface/IPevoCategoryInfo.h"
#include "interface/IPevoDisciplineInfo.h"
#include "interface/IPevoPropertyInfo.h"
#include "interface/PevoInterfaceExport.h"
#include "platform/dral/OwnerPtr.h"

namespace pevo {

class PEVO_INTERFACE_API IPevoCategoryInfoUtils {
public:
  IPevoCategoryInfoUtils() = default;
  IPevoCategoryInfoUtils(const IPevoCategoryInfoUtils&) = default;
  IPevoCategoryInfoUtils(IPevoCategoryInfoUtils&&) = default;
  IPevoCategoryInfoUtils& operator=(const IPevoCategoryInfoUtils&) = default;
  IPevoCategoryInfoUtils& operator=(IPevoCategoryInfoUtils&&) = default;

  // Every discipline, keyed by code; the map's old entries are replaced.
  virtual bool GetDisciplineInfoList(std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>>& disciplines) = 0;
  // The discipline with this code, with its categories.
  virtual bool GetDisciplineInfo(std::wstring code, dral::OwnerPtr<IPevoDisciplineInfo>& discipline) = 0;
  // The category with this object id, with its whole sub-tree.
  virtual bool GetCategoryInfo(std::wstring id, dral::OwnerPtr<IPevoCategoryInfo>& category) = 0;
  virtual bool GetCategoryInfoByMappedName(std::wstring mappedName, dral::OwnerPtr<IPevoCategoryInfo>& category) = 0;
  virtual bool GetCategoryInfoByStandardCode(std::wstring code, dral::OwnerPtr<IPevoCategoryInfo>& category) = 0;
  virtual bool GetPropertyInfoByStandardCode(std::wstring code, dral::OwnerPtr<IPevoPropertyInfo>& property) = 0;
  virtual bool GetStandardCodeByCategoryGuid(std::wstring guid, std::wstring& code) = 0;
  // A negative value number asks for the property's own code; 0 or more
  // for the code of that numbered value.
  virtual bool GetStandardCodeByPropertyGuid(std::wstring guid, std::wstring& code, int valueNumber) = 0;
  // The unit table: unit text to unit number.
  virtual bool GetPevoUnitInformation(std::map<std::wstring, short>& units) = 0;

protected:
  // Objects are destroyed through their owner's deleter, which knows the
  // concrete class; the interface itself has no virtual destructor.
  ~IPevoCategoryInfoUtils() = default;
};

}  // namespace pevo
