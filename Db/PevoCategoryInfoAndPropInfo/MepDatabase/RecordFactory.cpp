/*
 * Asks the published factory for a new discipline, category or property record and hands it to the
 * caller. The factory is looked up on each call, and without one the result is an empty OwnerPtr,
 * so callers must test it before use.
 */
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/RecordFactory.h"

#include "interface/IPevoCategoryInfoFactory.h"

namespace pevo {

dral::OwnerPtr<IPevoDisciplineInfo> NewDisciplineRecord() {
  IPevoCategoryInfoFactory* factory = IPevoCategoryInfoFactory::Get();
  return factory != nullptr ? factory->CreateDisciplineInfo() : dral::OwnerPtr<IPevoDisciplineInfo>();
}

dral::OwnerPtr<IPevoCategoryInfo> NewCategoryRecord() {
  IPevoCategoryInfoFactory* factory = IPevoCategoryInfoFactory::Get();
  return factory != nullptr ? factory->CreateCategoryInfo() : dral::OwnerPtr<IPevoCategoryInfo>();
}

dral::OwnerPtr<IPevoPropertyInfo> NewPropertyRecord() {
  IPevoCategoryInfoFactory* factory = IPevoCategoryInfoFactory::Get();
  return factory != nullptr ? factory->CreatePropertyInfo() : dral::OwnerPtr<IPevoPropertyInfo>();
}

}  // namespace pevo
