#pragma once
// A category of the catalogue with its sub-categories and properties, which
// it owns.
//
// Threads: a record is not synchronized. Several threads may call its const
// operations at once; an operation that changes it must not run at the same
// time as any other operation on it or on the records it owns.
//
// Pointers: GetCategoryInfoList, GetPropertyInfoList and
// GetPropertyInforByStandardCode return pointers to records that this
// record owns. They stay valid as long as this record does, and no longer;
// sub-categories moved out by GetCategoryInfoOwnerPtrList live on as long as
// their new owners keep them.
//
// The order of the virtual operations is the binary interface: never reorder.

#include <map>
#include <string>

#include "interface/IPevoPropertyInfo.h"
#include "interface/PevoInterfaceExport.h"
#include "platform/dral/OwnerPtr.h"

namespace pevo {

class PEVO_INTERFACE_API IPevoCategoryInfo {
public:
  IPevoCategoryInfo() = default;
  IPevoCategoryInfo(const IPevoCategoryInfo&) = default;
  IPevoCategoryInfo(IPevoCategoryInfo&&) = default;
  IPevoCategoryInfo& operator=(const IPevoCategoryInfo&) = default;
  IPevoCategoryInfo& operator=(IPevoCategoryInfo&&) = default;
  virtual ~IPevoCategoryInfo();

  // Position of the category in the list of the record that holds it.
  virtual int GetOrder() const = 0;
  virtual void SetOrder(int order) = 0;
  // The category's GUID: the object id of its store record.
  virtual std::wstring GetId() const = 0;
  virtual void SetId(const std::wstring& id) = 0;
  virtual std::wstring GetMappedId() const = 0;
  virtual void SetMappedId(const std::wstring& mappedId) = 0;
  virtual std::wstring GetStandardCode() const = 0;
  virtual void SetStandardCode(const std::wstring& code) = 0;
  virtual std::wstring GetParentId() const = 0;
  virtual void SetParentId(const std::wstring& parentId) = 0;
  virtual std::wstring GetCode() const = 0;
  virtual void SetCode(const std::wstring& code) = 0;
  virtual const std::wstring GetName() const = 0;
  virtual void SetName(const std::wstring& name) = 0;
  virtual const std::wstring GetDesc() const = 0;
  virtual void SetDesc(const std::wstring& desc) = 0;
  // Takes ownership of a sub-category, keyed by its GetId() now; a second
  // one under the same key is destroyed and the first stays.
  virtual void AddCategoryInfo(dral::OwnerPtr<IPevoCategoryInfo> category) = 0;
  // The sub-categories in key order; the record keeps ownership.
  virtual std::map<std::wstring, const IPevoCategoryInfo*> GetCategoryInfoList() const = 0;
  // Moves every sub-category out; the record is left with none.
  virtual std::map<std::wstring, dral::OwnerPtr<IPevoCategoryInfo>> GetCategoryInfoOwnerPtrList() = 0;
  // Takes ownership of a property, keyed by its GetId() now; first stays.
  virtual void AddPropertyInfo(dral::OwnerPtr<IPevoPropertyInfo> property) = 0;
  // The properties in key order; the record keeps ownership.
  virtual std::map<std::wstring, const IPevoPropertyInfo*> GetPropertyInfoList() const = 0;
  // The first property in key order whose standard code equals the code
  // exactly, or null.
  virtual const IPevoPropertyInfo* GetPropertyInforByStandardCode(std::wstring code) const = 0;
  virtual bool GetTechnicalCurve() const = 0;
  virtual void SetTechnicalCurve(bool value) = 0;
  virtual bool GetComputeSpecification() const = 0;
  virtual void SetComputeSpecification(bool value) = 0;
};

}  // namespace pevo
