#pragma once
// A property of the catalogue as the host sees it. Its getters return
// copies: nothing they return refers into the record.
//
// Threads: a record is not synchronized. Several threads may call its const
// operations at once; an operation that changes it must not run at the same
// time as any other operation on it.
//
// The order of the virtual operations is the binary interface between host
// and add-in: never reorder.

#include <map>
#include <string>

#include "interface/PevoInterfaceExport.h"
#include "platform/dral/UniIdentity.h"

namespace pevo {

class PEVO_INTERFACE_API IPevoPropertyInfo {
public:
  IPevoPropertyInfo() = default;
  IPevoPropertyInfo(const IPevoPropertyInfo&) = default;
  IPevoPropertyInfo(IPevoPropertyInfo&&) = default;
  IPevoPropertyInfo& operator=(const IPevoPropertyInfo&) = default;
  IPevoPropertyInfo& operator=(IPevoPropertyInfo&&) = default;
  virtual ~IPevoPropertyInfo();

  // Position of the property within its category.
  virtual int GetOrder() const = 0;
  virtual void SetOrder(int order) = 0;
  // The property's GUID: the object id of its store record.
  virtual std::wstring GetId() const = 0;
  virtual void SetId(const std::wstring& id) = 0;
  // Mapped identifier and standard code, from the property's mapping record.
  virtual std::wstring GetMappedId() const = 0;
  virtual void SetMappedId(const std::wstring& mappedId) = 0;
  virtual std::wstring GetStandardCode() const = 0;
  virtual void SetStandardCode(const std::wstring& code) = 0;
  virtual const std::wstring GetName() const = 0;
  virtual void SetName(const std::wstring& name) = 0;
  virtual const std::wstring GetGroupName() const = 0;
  virtual void SetGroupName(const std::wstring& groupName) = 0;
  virtual const std::wstring GetDesc() const = 0;
  virtual void SetDesc(const std::wstring& desc) = 0;
  virtual short GetStorageType() const = 0;
  virtual void SetStorageType(short storageType) = 0;
  virtual short GetUnitType() const = 0;
  virtual void SetUnitType(short unitType) = 0;
  // Display-type number (0 to 18) derived from the parameter type.
  virtual short GetDisplayType() const = 0;
  virtual dral::UniIdentity GetParameterType() const = 0;
  // Sets the parameter type from its name ("Length", "ValueList", ...).
  virtual void SetParameterType(std::wstring typeName) = 0;
  virtual bool IsEditableInPP() const = 0;
  virtual void SetIsEditableInPP(bool value) = 0;
  virtual bool IsVisibleInPP() const = 0;
  virtual void SetIsVisibleInPP(bool value) = 0;
  virtual bool IsInstanceParam() const = 0;
  virtual void SetIsInstanceParam(bool value) = 0;
  virtual bool IsBasicProperty() const = 0;
  virtual void SetIsBasicProperty(bool value) = 0;
  // Enumeration values: value number to display text.
  virtual std::map<int, std::wstring> GetEnumValueList() const = 0;
  virtual void SetEnumValueList(std::map<int, std::wstring> values) = 0;
  // Standard codes of the enumeration values: code to value number.
  virtual std::map<std::wstring, int> GetEnumValueStandardCodeList() const = 0;
  virtual void SetEnumValueStandardCodeList(std::map<std::wstring, int> codes) = 0;
};

}  // namespace pevo
