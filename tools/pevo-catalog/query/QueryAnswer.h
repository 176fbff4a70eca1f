#pragma once
// The answer of one query operation: its result and its out-argument as the
// operation left it. Only the member of the request's kind is used.

#include <map>
#include <string>

#include "interface/IPevoCategoryInfo.h"
#include "interface/IPevoDisciplineInfo.h"
#include "interface/IPevoPropertyInfo.h"
#include "platform/dral/OwnerPtr.h"
#include "tools/pevo-catalog/query/QueryRequest.h"

namespace pevo::catalog {

struct QueryAnswer {
  QueryRequest request;
  bool result = false;
  std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>> disciplines;
  dral::OwnerPtr<IPevoDisciplineInfo> discipline;
  dral::OwnerPtr<IPevoCategoryInfo> category;
  dral::OwnerPtr<IPevoPropertyInfo> property;
  std::wstring code;
  std::map<std::wstring, short> units;
};

}  // namespace pevo::catalog
