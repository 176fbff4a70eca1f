#pragma once
// New, empty records from the published factory. Each is empty when no
// factory is published, which the readers treat as the factory giving none.

#include "interface/IPevoCategoryInfo.h"
#include "interface/IPevoDisciplineInfo.h"
#include "interface/IPevoPropertyInfo.h"
#include "platform/dral/OwnerPtr.h"

namespace pevo {

dral::OwnerPtr<IPevoDisciplineInfo> NewDisciplineRecord();
dral::OwnerPtr<IPevoCategoryInfo> NewCategoryRecord();
dral::OwnerPtr<IPevoPropertyInfo> NewPropertyRecord();

}  // namespace pevo
