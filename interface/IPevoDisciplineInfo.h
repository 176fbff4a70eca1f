#pragma once
// A discipline, the top level of the catalogue, with its categories, which
// it owns.
//
// Threads: a record is not synchronized. Several threads may call its const
// operations at once; an operation that changes it must not run at the same
// time as any other operation on it or on the records it owns.
//
// Pointers: GetCategoryInfoList returns pointers to categories that this
// record owns. They stay valid as long as this record does, and no longer;
// categories moved out by GetCategoryInfoOwnerPtrList live on as long as
// their new owners keep them.
//
// The order of the virtual operations is the binary interface: never reorder.

#include <map>
#include <string>

#include "interface/IPevoCategoryInfo.h"
#include "interface/PevoInterfaceExport.h"
#include "platform/dral/OwnerPtr.h"

namespace pevo {

class PEVO_INTERFACE_API IPevoDisciplineInfo {
public:
  IPevoDisciplineInfo() = default;
  IPevoDisciplineInfo(const IPevoDisciplineInfo&) = default;
  IPevoDisciplineInfo(IPevoDisciplineInfo&&) = default;
  IPevoDisciplineInfo& operator=(const IPevoDisciplineInfo&) = default;
  IPevoDisciplineInfo& operator=(IPevoDisciplineInfo&&) = default;
  virtual ~IPevoDisciplineInfo();

  virtual int GetOrder() const = 0;
  virtual void SetOrder(int order) = 0;
  // The discipline's GUID: the object id of its store record.
  virtual std::wstring GetId() const = 0;
  virtual void SetId(const std::wstring& id) = 0;
  virtual const std::wstring GetName() const = 0;
  virtual void SetName(const std::wstring& name) = 0;
  virtual const std::wstring GetDesc() const = 0;
  virtual void SetDesc(const std::wstring& desc) = 0;
  // Takes ownership of a category, keyed by its GetId() now; first stays.
  virtual void AddCategoryInfo(dral::OwnerPtr<IPevoCategoryInfo> category) = 0;
  // The categories in key order; the record keeps ownership.
  virtual std::map<std::wstring, const IPevoCategoryInfo*> GetCategoryInfoList() const = 0;
  // Moves every category out; the record is left with none.
  virtual std::map<std::wstring, dral::OwnerPtr<IPevoCategoryInfo>> GetCategoryInfoOwnerPtrList() = 0;
  // The discipline's code: the key of the discipline list.
  virtual std::wstring GetCode() const = 0;
  virtual void SetCode(const std::wstring& code) = 0;
  virtual std::wstring GetStandardCode() const = 0;
  virtual void SetStandardCode(const std::wstring& code) = 0;
};

}  // namespace pevo
