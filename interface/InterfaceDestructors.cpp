// Out-of-line virtual destructors anchor each interface's virtual table in
// the interface module.
#include "interface/IPevoCategoryInfo.h"
#include "interface/IPevoDisciplineInfo.h"
#include "interface/IPevoPropertyInfo.h"

namespace pevo {

IPevoPropertyInfo::~IPevoPropertyInfo() = default;
IPevoCategoryInfo::~IPevoCategoryInfo() = default;
IPevoDisciplineInfo::~IPevoDisciplineInfo() = default;

}  // namespace pevo
