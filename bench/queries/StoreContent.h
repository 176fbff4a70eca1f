#pragma once
// A generated catalogue as store records, ready for qbase::PublishStore.

#include "bench/queries/CatalogModel.h"
#include "platform/qbase/format/StoreModel.h"

namespace pevo::bench {

qbase::StoreContent ToStoreContent(const CatalogModel& model);

}  // namespace pevo::bench
