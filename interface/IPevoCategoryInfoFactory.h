#pragma once
// The add-in's factory. The add-in publishes its one instance in m_pFactory
// when it is loaded and clears it when it is unloaded; every user reaches it
// through Get(). The order of the virtual operations is the binary
// interface: never reorder.

#include "interface/IPevoCategoryInfo.h"
#include "interface/IPevoCategoryInfoUtils.h"
#include "interface/IPevoDisciplineInfo.h"
#include "interface/IPevoPropertyInfo.h"
#include "interface/PevoInterfaceExport.h"
#include "platform/dral/OwnerPtr.h"

namespace pevo {

class PEVO_INTERFACE_API IPevoCategoryInfoFactory {
public:
  IPevoCategoryInfoFactory() = default;
  IPevoCategoryInfoFactory(const IPevoCategoryInfoFactory&) = default;
  IPevoCategoryInfoFactory(IPevoCategoryInfoFactory&&) = default;
  IPevoCategoryInfoFactory& operator=(const IPevoCategoryInfoFactory&) = default;
  IPevoCategoryInfoFactory& operator=(IPevoCategoryInfoFactory&&) = default;
  virtual ~IPevoCategoryInfoFactory();

  // Each returns a new, empty object.
  virtual dral::OwnerPtr<IPevoDisciplineInfo> CreateDisciplineInfo() = 0;
  virtual dral::OwnerPtr<IPevoCategoryInfo> CreateCategoryInfo() = 0;
  virtual dral::OwnerPtr<IPevoPropertyInfo> CreatePropertyInfo() = 0;
  virtual dral::OwnerPtr<IPevoCategoryInfoUtils> CreateCategoryInfoUtils() = 0;

  // The published factory, or null while no add-in is loaded.
  static IPevoCategoryInfoFactory* Get();

protected:
  static IPevoCategoryInfoFactory* m_pFactory;
};

}  // namespace pevo
